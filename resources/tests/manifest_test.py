#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the application manifest out of a resource script or a built
Windows program and checks what it tells Windows.

    manifest_test.py [--reject] WINDRES CPP INPUT WORK NAME VERSION DESCRIPTION

INPUT is a resource script (.rc, compiled with WINDRES and the preprocessor
CPP) or a program (.exe, its resources written out by WINDRES as a script
and compiled again; CPP "-" leaves the preprocessor to windres). WORK is a
folder for what windres writes. NAME and VERSION are the assembly identity
expected, DESCRIPTION its description.

The manifest must be resource 1 of type 24, the only one of its type,
language neutral, UTF-8 XML that says: written for Windows 10 and 11;
per-monitor DPI awareness version 2, per-monitor where that is unknown;
long paths; run as invoker. And nothing else among the settings: no code
page of its own, as the programs convert between UTF-16 and UTF-8
themselves.

Exit status 0 when all holds, 1 when a check fails, 2 when the input
cannot be read. With --reject the input is a broken one: 0 when a check
fails, 1 when all hold.
"""

import pathlib
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

ASM_V1 = "urn:schemas-microsoft-com:asm.v1"
ASM_V3 = "urn:schemas-microsoft-com:asm.v3"
COMPAT = "urn:schemas-microsoft-com:compatibility.v1"
WS2005 = "http://schemas.microsoft.com/SMI/2005/WindowsSettings"
WS2016 = "http://schemas.microsoft.com/SMI/2016/WindowsSettings"
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"

# What the settings must be, every one of them.
SETTINGS = {
    f"{{{WS2005}}}dpiAware": "true/pm",
    f"{{{WS2016}}}dpiAwareness": "PerMonitorV2",
    f"{{{WS2016}}}longPathAware": "true",
}


class Unreadable(Exception):
    pass


def windres(*args):
    done = subprocess.run(args, capture_output=True, text=True, check=False)
    if done.returncode != 0:
        raise Unreadable(f"{' '.join(args)}: {done.stderr.strip()}")


def compiled(windres_tool, cpp, source, work):
    """The .res file for `source`, a script or a program."""
    work.mkdir(parents=True, exist_ok=True)
    res = work / (source.name + ".res")
    pre = [] if cpp == "-" else [f"--preprocessor={cpp}"]
    if source.suffix.lower() == ".exe":
        script = work / (source.name + ".rc")
        windres(windres_tool, "-i", str(source), "-o", str(script), "-O", "rc")
        source = script
    windres(windres_tool, *pre, "-i", str(source), "-o", str(res), "-O", "res")
    return res.read_bytes()


def resources(data):
    """(type, name, language, data) of each resource in a .res file; a
    number or a text for type and name."""
    def ident(at):
        if struct.unpack_from("<H", data, at)[0] == 0xFFFF:
            return struct.unpack_from("<H", data, at + 2)[0], at + 4
        end = at
        while struct.unpack_from("<H", data, end)[0] != 0:
            end += 2
        return data[at:end].decode("utf-16-le"), end + 2

    found = []
    at = 0
    while at < len(data):
        size, header = struct.unpack_from("<II", data, at)
        kind, after = ident(at + 8)
        name, after = ident(after)
        after = (after + 3) & ~3
        language = struct.unpack_from("<H", data, after + 6)[0]
        body = data[at + header:at + header + size]
        if len(body) != size:
            raise Unreadable("resource beyond the end of the file")
        if (kind, name, size) != (0, 0, 0):
            found.append((kind, name, language, body))
        at = (at + header + size + 3) & ~3
    return found


def check_manifest(res, name, version, description):
    faults = []

    def expect(ok, what):
        if not ok:
            faults.append(what)

    manifests = [r for r in resources(res) if r[0] == 24]
    expect(len(manifests) == 1, f"one manifest, found {len(manifests)}")
    if len(manifests) != 1:
        return faults
    _, ident, language, body = manifests[0]
    expect(ident == 1, f"manifest is resource 1, not {ident!r}")
    expect(language == 0, f"manifest is language neutral, not {language}")
    expect(body.startswith(b'<?xml version="1.0" encoding="UTF-8"'), "declared as UTF-8 XML")
    try:
        root = ET.fromstring(body)
    except ET.ParseError as e:
        return faults + [f"not well-formed XML: {e}"]

    expect(root.tag == f"{{{ASM_V1}}}assembly", f"root element {root.tag}")
    expect(root.get("manifestVersion") == "1.0", "manifestVersion 1.0")
    identity = root.findall(f"{{{ASM_V1}}}assemblyIdentity")
    expect(len(identity) == 1, "one assemblyIdentity")
    if identity:
        got = {k: identity[0].get(k) for k in ("type", "name", "version")}
        want = {"type": "win32", "name": name, "version": version}
        expect(got == want, f"assemblyIdentity {got}, want {want}")
    texts = [d.text for d in root.findall(f"{{{ASM_V1}}}description")]
    expect(texts == [description], f"description {texts}, want [{description!r}]")

    systems = [s.get("Id") for s in
               root.findall(f"{{{COMPAT}}}compatibility/{{{COMPAT}}}application/"
                            f"{{{COMPAT}}}supportedOS")]
    expect(systems == [WINDOWS_10], f"supportedOS {systems}, want [{WINDOWS_10}]")

    lists = root.findall(f"{{{ASM_V3}}}application/{{{ASM_V3}}}windowsSettings")
    expect(len(lists) == 1, f"one windowsSettings, found {len(lists)}")
    settings = {}
    for s in (lists[0] if lists else []):
        expect(s.tag not in settings, f"{s.tag} given once")
        settings[s.tag] = (s.text or "").strip()
    expect(settings == SETTINGS, f"settings {settings}, want {SETTINGS}")

    levels = [(e.get("level"), e.get("uiAccess")) for e in root.findall(
        f"{{{ASM_V3}}}trustInfo/{{{ASM_V3}}}security/{{{ASM_V3}}}requestedPrivileges/"
        f"{{{ASM_V3}}}requestedExecutionLevel")]
    expect(levels == [("asInvoker", "false")], f"execution level {levels}")
    return faults


def main(argv):
    reject = argv[1:2] == ["--reject"]
    args = argv[2:] if reject else argv[1:]
    if len(args) != 7:
        sys.stderr.write(__doc__)
        return 2
    tool, cpp, source, work, name, version, description = args
    try:
        res = compiled(tool, cpp, pathlib.Path(source), pathlib.Path(work))
        faults = check_manifest(res, name, version, description)
    except (Unreadable, OSError, struct.error) as e:
        print(f"cannot read the manifest of {source}: {e}", file=sys.stderr)
        return 2
    for fault in faults:
        print(f"FAIL: {fault}", file=sys.stderr)
    if reject:
        if faults:
            print("rejected as it should be")
            return 0
        print(f"FAIL: the broken manifest of {source} passed", file=sys.stderr)
        return 1
    if not faults:
        print(f"manifest of {source} as expected")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
