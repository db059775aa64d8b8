#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fixes what wixl writes into an MSI's summary information from the moment
and from chance: the times it was created and last saved, the package code
(revision number) and the language of the template.

    msi_summary.py MSI SECONDS PACKAGE-CODE LANGUAGE

SECONDS (since 1970, UTC) becomes both times, PACKAGE-CODE ({...}) the
revision number, LANGUAGE (1031) the template's language. The file is
changed in place, its size stays: every value keeps its length.
"""
import struct
import sys

import olefile

SUMMARY = "\x05SummaryInformation"
PID_TEMPLATE, PID_REVNUMBER, PID_CREATE_DTM, PID_LASTSAVE_DTM = 7, 9, 12, 13
VT_LPSTR, VT_FILETIME = 30, 64
# 100-ns steps from 1601-01-01 to 1970-01-01.
FILETIME_1970 = 116444736000000000


def properties(data):
    """The section's properties: pid -> offset of the value in data."""
    (section,) = struct.unpack_from("<I", data, 44)
    _, count = struct.unpack_from("<II", data, section)
    found = {}
    for k in range(count):
        pid, offset = struct.unpack_from("<II", data, section + 8 + 8 * k)
        found[pid] = section + offset
    return found


def put_string(data, at, text):
    kind, length = struct.unpack_from("<II", data, at)
    if kind != VT_LPSTR:
        sys.exit(f"msi_summary.py: property at {at} is of type {kind}, not a string")
    value = text.encode("ascii") + b"\0"
    if len(value) != length:
        sys.exit(f"msi_summary.py: {text!r} does not fit the {length - 1} characters there")
    data[at + 8 : at + 8 + length] = value


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    path, seconds, code, language = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    with olefile.OleFileIO(path, write_mode=True) as ole:
        data = bytearray(ole.openstream(SUMMARY).read())
        found = properties(data)
        for pid in (PID_TEMPLATE, PID_REVNUMBER, PID_CREATE_DTM, PID_LASTSAVE_DTM):
            if pid not in found:
                sys.exit(f"msi_summary.py: no property {pid} in {path}")
        filetime = FILETIME_1970 + seconds * 10_000_000
        for pid in (PID_CREATE_DTM, PID_LASTSAVE_DTM):
            at = found[pid]
            (kind,) = struct.unpack_from("<I", data, at)
            if kind != VT_FILETIME:
                sys.exit(f"msi_summary.py: property {pid} is of type {kind}, not a time")
            struct.pack_into("<Q", data, at + 4, filetime)
        put_string(data, found[PID_REVNUMBER], code)
        at = found[PID_TEMPLATE]
        _, length = struct.unpack_from("<II", data, at)
        platform = bytes(data[at + 8 : at + 8 + length]).rstrip(b"\0").decode("ascii").split(";")[0]
        put_string(data, at, f"{platform};{language}")
        ole.write_stream(SUMMARY, bytes(data))


if __name__ == "__main__":
    main()
