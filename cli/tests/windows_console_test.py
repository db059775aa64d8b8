#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""tervano-calc.exe at a console: Wine gives it one when it runs at a
terminal, here a pty, and draws the console there.

    windows_console_test.py WINE TERVANO_CALC_EXE

A prompt, an answer, Ctrl-C that abandons the line being typed, and Ctrl+Z
and Enter that end the session. Wine turns Ctrl-C at the terminal into the
console's Ctrl+C event, as Windows does for the key; the test leaves Ctrl+Z
to the console (the terminal would make it a stop signal). Every wait has a
deadline, so that a program that hangs fails the test instead of blocking it;
the deadlines are generous and measure nothing.
"""
import os
import pty
import re
import select
import signal
import sys
import termios
import time

WINE, CALC = sys.argv[1], sys.argv[2]
FRIST = float(os.environ.get('TERVANO_TEST_FRIST', '10'))


class Fehler(Exception):
    pass


def erwarte(wahr, was):
    if not wahr:
        raise Fehler(was)


def bildschirm(roh):
    """What the console drew, as text: Wine moves the cursor over a blank
    (CSI n C) and shows a TAB as blanks up to the next stop, so each run of
    blanks becomes one; other control sequences and CRs go."""
    text = roh.decode('utf-8', 'replace')
    text = re.sub(r'\x1b\[(\d*)C', lambda m: ' ' * int(m.group(1) or 1), text)
    text = re.sub(r'\x1b\[[0-9;?]*[A-Za-z]', '', text).replace('\r', '')
    return re.sub(r' +', ' ', text)


def main():
    pid, fd = pty.fork()
    if pid == 0:
        attr = termios.tcgetattr(0)
        attr[6][termios.VSUSP] = b'\0'  # Ctrl+Z reaches the console
        termios.tcsetattr(0, termios.TCSANOW, attr)
        os.environ['TERM'] = 'xterm'
        os.execv(WINE, [WINE, CALC])
    roh = b''
    gesehen = 0  # of the screen's text, checked up to here

    def warte_auf(text):
        nonlocal roh, gesehen
        frist = time.monotonic() + FRIST
        while True:
            schirm = bildschirm(roh)
            if schirm.startswith(text, gesehen):
                gesehen += len(text)
                return
            erwarte(text.startswith(schirm[gesehen:]),
                    'the screen shows %r, expected %r' % (schirm[gesehen:], text))
            rest = frist - time.monotonic()
            erwarte(rest > 0, 'no %r within %g s; the screen after the last step: %r'
                    % (text, FRIST, schirm[gesehen:]))
            if select.select([fd], [], [], rest)[0]:
                try:
                    d = os.read(fd, 4096)
                except OSError:
                    d = b''
                erwarte(d, 'end of output while waiting for %r' % text)
                roh += d

    try:
        warte_auf('> ')
        # Wine's console takes the terminal into its raw mode when the first
        # read begins; keys typed before that the terminal would echo itself.
        frist = time.monotonic() + FRIST
        while termios.tcgetattr(fd)[3] & termios.ICANON:
            erwarte(time.monotonic() < frist, 'the console never took the terminal')
            time.sleep(0.05)
        # (keys typed, what the screen must then show right after the last
        # step's)
        schritte = [
            (b'2*3\r', '2*3\n 6 ok\n> '),
            (b'1,5*2\r', '1,5*2\n 3 ok\n> '),      # the rule for pasted text
            (b'2+(\r', '2+(\n2+( Fehlende schließende Klammer\n> '),
            # Ctrl-C abandons "5+": a new line with its prompt, and the next
            # line is "4" alone, not "5+4"
            (b'5+', '5+'),
            (b'\x03', '\n> '),
            (b'4\r', '4\n 4 ok\n> '),
            # on an empty line too
            (b'\x03', '\n> '),
            (b'7\r', '7\n 7 ok\n> '),
        ]
        for tasten, zeigt in schritte:
            os.write(fd, tasten)
            warte_auf(zeigt)
        erwarte(' 9 ok' not in bildschirm(roh), 'the abandoned "5+" was calculated')
        os.write(fd, b'\x1a\r')  # Ctrl+Z and Enter: the end
        frist = time.monotonic() + FRIST
        while True:
            fertig, status = os.waitpid(pid, os.WNOHANG)
            if fertig:
                break
            erwarte(time.monotonic() < frist, 'Ctrl+Z and Enter did not end the session')
            if select.select([fd], [], [], 0.05)[0]:
                try:
                    roh += os.read(fd, 4096)
                except OSError:
                    pass
        pid = 0
        # one line was "2+(": status 1
        erwarte(os.waitstatus_to_exitcode(status) == 1,
                'status %r at the end, expected 1' % os.waitstatus_to_exitcode(status))
    finally:
        if pid:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
        os.close(fd)


if __name__ == '__main__':
    try:
        main()
    except Fehler as e:
        print('console_session: %s' % e, file=sys.stderr)
        sys.exit(1)
    print('console_session: passed')
