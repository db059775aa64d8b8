#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real window program as a screen reader meets it on the accessibility
bus: the events Orca acts on and the objects it reads, while the program is
used from the keyboard.

- Its window is a frame; Enter with 7-2 changes the formula box and
  announces nothing; Enter with 1/0 announces "Division durch 0": the state
  "showing" of a notification named "Meldung" with the message as its
  description, which Orca speaks wherever the focus is.
- The info button opens a dialog whose description holds the lines under its
  title, and Esc closes it.

Run inside zugang_sitzung.sh (X server, session bus, accessibility bus):
    screen_reader_test.py PROGRAM TITLE ABOUT_TEXT
where ABOUT_TEXT is what the about window's description must read.
Every wait has a deadline, so that a program that hangs fails the test
instead of blocking it; the deadlines are generous and measure nothing.
"""

import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

FRIST = 20  # seconds for anything awaited to arrive


class Fehler(Exception):
    pass


def warte(was, bedingung, frist=FRIST):
    """Runs the event loop until bedingung() gives something, and returns it."""
    ende = time.monotonic() + frist
    kontext = GLib.MainContext.default()
    while True:
        ergebnis = bedingung()
        if ergebnis:
            return ergebnis
        if time.monotonic() > ende:
            raise Fehler(f"no {was} within {frist} s")
        if not kontext.iteration(False):
            time.sleep(0.02)


def frisch(objekt):
    # The client library keeps names and descriptions; Qt reports changes of
    # them without their new values.
    objekt.clear_cache()
    return objekt


def beschreibe(objekt):
    frisch(objekt)
    return {"rolle": objekt.get_role(), "name": objekt.get_name(),
            "beschreibung": objekt.get_description()}


def kinder(objekt):
    frisch(objekt)
    return [objekt.get_child_at_index(i) for i in range(objekt.get_child_count())]


def finde(objekt, passt):
    """The first object in the tree under `objekt` for which passt() holds."""
    for kind in kinder(objekt):
        if kind is None:
            continue
        if passt(kind):
            return kind
        treffer = finde(kind, passt)
        if treffer:
            return treffer
    return None


def xdotool(*argumente):
    subprocess.run(["xdotool", *argumente], check=True, timeout=FRIST)


class Zuhoerer:
    """Every event of the kinds a screen reader listens to, in order."""

    ARTEN = ("window:activate", "window:deactivate", "object:state-changed:showing",
             "object:state-changed:focused", "object:text-changed:insert")

    def __init__(self):
        self.ereignisse = []
        self._listener = Atspi.EventListener.new(self._merke)
        for art in self.ARTEN:
            self._listener.register(art)

    def _merke(self, ereignis):
        eintrag = {"typ": ereignis.type, "detail1": ereignis.detail1,
                   "daten": ereignis.any_data if isinstance(ereignis.any_data, str) else None}
        try:
            eintrag.update(beschreibe(ereignis.source))
        except GLib.Error:
            return  # gone already
        self.ereignisse.append(eintrag)

    def warte_auf(self, was, passt, ab=0):
        """The first event from index `ab` on for which passt() holds."""
        def gefunden():
            return next((e for e in self.ereignisse[ab:] if passt(e)), None)
        return warte(was, gefunden)


def pruefe(bedingung, text):
    if not bedingung:
        raise Fehler(text)


def teste(titel, text, zuhoerer):
    fenster_id = subprocess.run(
        ["xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{titel}$"],
        check=True, capture_output=True, text=True, timeout=FRIST).stdout.split()[0]
    # Without a window manager nothing gives the window the focus.
    xdotool("windowfocus", "--sync", fenster_id)

    aktiv = zuhoerer.warte_auf("activated window", lambda e: e["typ"] == "window:activate")
    pruefe(aktiv["rolle"] == Atspi.Role.FRAME and aktiv["name"] == titel,
           f"main window: {aktiv}")
    zuhoerer.warte_auf("focus in the formula box",
                       lambda e: e["typ"] == "object:state-changed:focused"
                       and e["detail1"] == 1 and e["name"] == "Formeleingabe")
    print("main window: frame", repr(aktiv["name"]))

    # A result is heard in the formula box, and nothing is announced.
    xdotool("type", "--delay", "50", "7-2")
    xdotool("key", "Return")
    zuhoerer.warte_auf("result in the formula box",
                       lambda e: e["typ"] == "object:text-changed:insert"
                       and e["name"] == "Formeleingabe" and e["daten"] == " 5")

    # A fault is announced. The result stands before the caret: it goes.
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", "50", "1/0")
    xdotool("key", "Return")

    def ist_ansage(e):
        return e["typ"] == "object:state-changed:showing" and e["rolle"] == Atspi.Role.NOTIFICATION

    ansage = zuhoerer.warte_auf("announcement", ist_ansage)
    pruefe(ansage["detail1"] == 1 and ansage["name"] == "Meldung"
           and ansage["beschreibung"] == "Division durch 0", f"announcement: {ansage}")
    # Events arrive in the order the program sent them: had 7-2 been
    # announced, that would be here too.
    ansagen = [e for e in zuhoerer.ereignisse if ist_ansage(e)]
    pruefe(len(ansagen) == 1, f"announcements: {ansagen}")
    print("announced:", repr(ansage["name"]), repr(ansage["beschreibung"]))

    # The about window, opened with the info button's action.
    anwendung = warte("application on the bus", lambda: next(
        (a for a in kinder(Atspi.get_desktop(0)) if a and a.get_name() == titel), None))
    info = warte("info button", lambda: finde(
        anwendung, lambda o: o.get_role() == Atspi.Role.PUSH_BUTTON and o.get_name() == "Info"))
    ab = len(zuhoerer.ereignisse)
    Atspi.Action.do_action(info, 0)
    dialog = zuhoerer.warte_auf("activated about window",
                                lambda e: e["typ"] == "window:activate"
                                and e["rolle"] != Atspi.Role.FRAME, ab)
    pruefe(dialog["rolle"] == Atspi.Role.DIALOG and dialog["name"] == f"Über {titel}..."
           and dialog["beschreibung"] == text, f"about window: {dialog}")
    print("about window: dialog", repr(dialog["name"]), repr(dialog["beschreibung"]))

    def dialoge():
        return [f for f in kinder(anwendung) if f and f.get_role() == Atspi.Role.DIALOG]

    xdotool("key", "Escape")
    warte("closing of the about window", lambda: not dialoge())
    print("Esc closed the about window")


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    programm, titel, text = sys.argv[1:]
    Atspi.init()
    # Listening before the program starts: Qt sends only the events someone
    # has asked for, and learns of them at its start.
    zuhoerer = Zuhoerer()
    with tempfile.TemporaryFile() as fehlerausgabe:
        prozess = subprocess.Popen([programm], stdout=subprocess.DEVNULL, stderr=fehlerausgabe)
        try:
            teste(titel, text, zuhoerer)
        except (Fehler, subprocess.SubprocessError, GLib.Error) as fehler:
            print("FAIL:", fehler, file=sys.stderr)
            fehlerausgabe.seek(0)
            sys.stderr.write(fehlerausgabe.read().decode(errors="replace"))
            return 1
        finally:
            prozess.terminate()
            try:
                prozess.wait(FRIST)
            except subprocess.TimeoutExpired:
                prozess.kill()
                prozess.wait()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
