#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""tervano-calc as other programs and people use it: as a coprocess, at a
terminal, in pipes that close, with broken input and failing output.

    unix_test.py TERVANO_CALC GROUP [NAME VERSION]

GROUP is one of the functions named in GRUPPEN; NAME and VERSION (for the
group "usage") are the project's name and version as the build knows them.
Every wait has a deadline, so that a program that hangs fails the test
instead of blocking it; the deadlines are generous and measure nothing.
"""
import inspect
import os
import pty
import select
import signal
import subprocess
import sys
import time

CALC = sys.argv[1]
FRIST = 10.0  # seconds; a safety net against hangs, not a speed limit


class Fehler(Exception):
    pass


def erwarte(wahr, was):
    if not wahr:
        raise Fehler(was)


def lauf(args, eingabe=b''):
    return subprocess.run([CALC] + args, input=eingabe, capture_output=True, timeout=FRIST)


def lies_bis(fd, ende, puffer=b''):
    """Reads from fd until `ende` has arrived; returns all that was read."""
    frist = time.monotonic() + FRIST
    while ende not in puffer:
        rest = frist - time.monotonic()
        erwarte(rest > 0, 'no %r within %g s; got %r' % (ende, FRIST, puffer))
        r, _, _ = select.select([fd], [], [], rest)
        if r:
            try:
                d = os.read(fd, 4096)
            except OSError:  # a pty whose other side has closed
                d = b''
            erwarte(d, 'end of output while waiting for %r; got %r' % (ende, puffer))
            puffer += d
    return puffer


def coprocess():
    """Each line is answered as soon as it has arrived, before the next."""
    p = subprocess.Popen([CALC], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    aus = p.stdout.fileno()
    try:
        # A byte order mark that arrives in pieces is still no part of the formula.
        for stueck, antwort in [(b'\xef\xbb', None), (b'\xbf1+1\n', b' 2\tok\n'),
                                (b'2+(\n', b'2+(\tFehlende schlie\xc3\x9fende Klammer\n'),
                                (b'3*', None), (b'4\r\n', b' 12\tok\n'),
                                (b'sin(100)\n', b' 1\tok\n')]:
            p.stdin.write(stueck)
            p.stdin.flush()
            if antwort:
                erhalten = lies_bis(aus, b'\n')
                erwarte(erhalten == antwort, 'after %r: %r, expected %r' % (stueck, erhalten, antwort))
        p.stdin.close()
        erwarte(p.stdout.read() == b'', 'output after the end of input')
        erwarte(p.wait(FRIST) == 1, 'status %r after a fault, expected 1' % p.returncode)
    finally:
        p.kill()
        p.wait()


def terminal():
    """Prompt, answer before the end of input, history, Ctrl-C, Ctrl-D."""
    pid, fd = pty.fork()
    if pid == 0:
        os.environ['TERM'] = 'xterm'
        os.execv(CALC, [CALC])
    try:
        gelesen = lies_bis(fd, b'> ')
        # (keys typed, what must then appear); the terminal turns "\n" into "\r\n"
        schritte = [
            (b'2*3\r', b' 6\tok\r\n> '),
            (b'7+1\r', b' 8\tok\r\n> '),
            # the up arrow brings back "7+1", which is then changed
            (b'\x1b[A*2\r', b' 9\tok\r\n> '),
            # Ctrl-C abandons "5+": the next line is "4" alone, not "5+4"
            (b'5+', b'5+'),
            (b'\x03', b'\r\n> '),
            (b'4\r', b'\r\n'),
        ]
        for tasten, zeigt in schritte:
            os.write(fd, tasten)
            gelesen = lies_bis(fd, zeigt)
        gelesen = lies_bis(fd, b'> ', gelesen)
        erwarte(gelesen.endswith(b' 4\tok\r\n> '), 'after Ctrl-C and "4": %r' % gelesen)
        os.write(fd, b'\x04')  # Ctrl-D on an empty line ends the session
        frist = time.monotonic() + FRIST
        while True:
            fertig, status = os.waitpid(pid, os.WNOHANG)
            if fertig:
                break
            erwarte(time.monotonic() < frist, 'Ctrl-D did not end the session')
            if select.select([fd], [], [], 0.05)[0]:
                try:
                    os.read(fd, 4096)
                except OSError:
                    pass
        pid = 0
        erwarte(os.waitstatus_to_exitcode(status) == 0, 'status %r after Ctrl-D' % status)
    finally:
        if pid:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
        os.close(fd)


def write_error():
    """A write error gives a message on standard error and status 3."""
    with open('/dev/full', 'wb') as voll:
        for args, eingabe in [(['1+1'], b''), ([], b'1+1\n'), (['--help'], b''),
                              (['--version'], b'')]:
            r = subprocess.run([CALC] + args, input=eingabe, stdout=voll,
                               stderr=subprocess.PIPE, timeout=FRIST)
            erwarte(r.returncode == 3, '%r >/dev/full: status %r' % (args, r.returncode))
            erwarte(r.stderr.startswith(b'tervano-calc: Fehler beim Schreiben'),
                    '%r >/dev/full: message %r' % (args, r.stderr))


def pipeline(sigpipe_ignorieren):
    """yes 1+1 | tervano-calc | head -1; returns the status of tervano-calc
    and what it said on standard error."""
    def vorher():
        if sigpipe_ignorieren:
            signal.signal(signal.SIGPIPE, signal.SIG_IGN)

    ja = subprocess.Popen(['yes', '1+1'], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    calc = subprocess.Popen([CALC], stdin=ja.stdout, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, preexec_fn=vorher)
    kopf = subprocess.Popen(['head', '-1'], stdin=calc.stdout, stdout=subprocess.PIPE)
    ja.stdout.close()
    calc.stdout.close()
    try:
        erste = kopf.communicate(timeout=FRIST)[0]
        erwarte(erste == b' 2\tok\n', 'head -1 got %r' % erste)
        status = calc.wait(FRIST)
        meldung = calc.stderr.read()
        return status, meldung
    except subprocess.TimeoutExpired:
        raise Fehler('the pipeline did not end after head -1 had closed it')
    finally:
        for p in (ja, calc, kopf):
            p.kill()
            p.wait()
        calc.stderr.close()


def closed_pipe():
    """A reader that goes away ends the program promptly and quietly."""
    status, meldung = pipeline(sigpipe_ignorieren=False)
    erwarte(status == -signal.SIGPIPE, 'status %r, expected the end by SIGPIPE' % status)
    erwarte(meldung == b'', 'message %r' % meldung)
    # With SIGPIPE ignored, the failed write ends it at once, with status 3.
    status, meldung = pipeline(sigpipe_ignorieren=True)
    erwarte(status == 3, 'status %r with SIGPIPE ignored, expected 3' % status)
    erwarte(meldung == b'', 'message %r with SIGPIPE ignored' % meldung)


def read_error():
    """A read error gives a message and status 3 (here: input is a directory)."""
    fd = os.open('/', os.O_RDONLY)
    try:
        r = subprocess.run([CALC], stdin=fd, capture_output=True, timeout=FRIST)
    finally:
        os.close(fd)
    erwarte(r.returncode == 3, 'status %r' % r.returncode)
    erwarte(r.stdout == b'', 'output %r' % r.stdout)
    erwarte(r.stderr.startswith(b'tervano-calc: Fehler beim Lesen: '), 'message %r' % r.stderr)


UNGUELTIG = '\tUngültiges UTF-8\n'.encode()


def invalid_utf8():
    """A line that is no valid UTF-8 comes back as read, with the fault named."""
    kaputt = [b'\xff\xfe1+1',   # bytes that never occur in UTF-8
              b'1+\x80',        # a continuation byte without a lead
              b'2*\xc3',        # cut short at the end of the line
              b'\xc0\xb1',      # overlong "1"
              b'\xed\xa0\x80',  # a surrogate
              b'\xf4\x90\x80\x80']  # beyond U+10FFFF
    eingabe = b''.join(k + b'\n' + b'2*3\n' for k in kaputt)
    r = lauf([], eingabe)
    erwartet = b''.join(k + UNGUELTIG + b' 6\tok\n' for k in kaputt)
    erwarte(r.stdout == erwartet, 'standard input: %r\nexpected %r' % (r.stdout, erwartet))
    erwarte(r.returncode == 1, 'status %r' % r.returncode)
    for k in kaputt:
        r = lauf([k])
        erwarte(r.stdout == k + UNGUELTIG and r.returncode == 1,
                'argument %r: %r, status %r' % (k, r.stdout, r.returncode))
    # Valid text beyond ASCII is calculated: û is the square root.
    r = lauf(['\u00fb(16)'.encode()])
    erwarte(r.stdout == b' 4\tok\n', 'û(16): %r' % r.stdout)


def arguments():
    """An argument counts as as many lines as standard input would."""
    faelle = [
        ([b'2+\n('], b' 2\tok\n(\tFehlende schlie\xc3\x9fende Klammer\n', 1),
        ([b'1+1\r\n2*3'], b' 2\tok\n 6\tok\n', 0),
        ([b'1+1\n'], b' 2\tok\n', 0),  # a final line feed ends the line
        ([b''], b' 0\tok\n', 0),       # an empty argument is one empty formula
        ([b'\n\n5'], b' 0\tok\n 0\tok\n 5\tok\n', 0),
    ]
    for args, erwartet, status in faelle:
        r = lauf(args)
        erwarte((r.stdout, r.returncode) == (erwartet, status),
                '%r: %r, status %r' % (args, r.stdout, r.returncode))
        # the same text on standard input, with its line end
        ein = args[0] if args[0].endswith(b'\n') else args[0] + b'\n'
        r = lauf([], ein)
        erwarte((r.stdout, r.returncode) == (erwartet, status),
                'standard input %r: %r, status %r' % (ein, r.stdout, r.returncode))


def long_lines():
    """A typed formula longer than 32,767 characters gives "Überlauf"."""
    ueber = '\tÜberlauf\n'.encode()
    m = b'M' * 32768
    for args, eingabe in [([m], b''), ([], m + b'\n'), (['--memory', '', m], b'')]:
        r = lauf(args, eingabe)
        erwarte(r.stdout == m + ueber and r.returncode == 1,
                '32768 M: %r..., status %r' % (r.stdout[-20:], r.returncode))
    r = lauf([b'M' * 32767])
    erwarte(r.stdout == b' 0\tok\n', '32767 M with an empty memory: %r' % r.stdout)
    # The limit counts 16-bit characters, not bytes: 32,767 "ü" are 65,534 bytes.
    r = lauf(['ü'.encode() * 32767])
    erwarte(r.stdout == b' 0\tok\n', '32767 ü: %r...' % r.stdout[:20])
    clef = '\U0001D11E'.encode() * 16384  # each takes two 16-bit characters
    r = lauf([clef])
    erwarte(r.stdout == clef + ueber, '16384 x U+1D11E: ...%r' % r.stdout[-20:])
    # A line of several megabytes comes back whole, among ordinary lines.
    riesig = b'1' * (3 << 20)
    r = lauf([], b'1+1\n' + riesig + b'\n2*3')
    erwarte(r.stdout == b' 2\tok\n' + riesig + ueber + b' 6\tok\n',
            'a 3 MiB line: %d bytes out' % len(r.stdout))


def usage():
    """--version, -h and --help."""
    name, version = sys.argv[3], sys.argv[4]
    r = lauf(['--version'])
    erwartet = ('tervano-calc (%s) %s\n' % (name, version)).encode()
    erwarte((r.stdout, r.returncode) == (erwartet, 0), '--version: %r' % r.stdout)
    hilfe = lauf(['--help'])
    erwarte(hilfe.returncode == 0 and hilfe.stdout.startswith(b'Aufruf: tervano-calc'),
            '--help: %r' % hilfe.stdout[:40])
    r = lauf(['-h'])
    erwarte((r.stdout, r.returncode) == (hilfe.stdout, 0), '-h: %r' % r.stdout[:40])
    erwarte(r.stderr == b'', '-h wrote to standard error')
    # after "--", "-h" is a formula: one answer line
    r = lauf(['--', '-h'])
    erwarte(r.stdout.count(b'\n') == 1 and r.stdout.endswith(b'\tok\n'), '-- -h: %r' % r.stdout)
    # usage errors go to standard error only
    r = lauf(['--bogus'])
    erwarte(r.returncode == 2 and r.stdout == b'' and b'unbekannte Option --bogus' in r.stderr,
            '--bogus: %r %r' % (r.stdout, r.stderr[:60]))


# The groups are the top-level functions without parameters (the build finds
# them by the same rule).
GRUPPEN = {n: f for n, f in list(globals().items())
           if inspect.isfunction(f) and not inspect.signature(f).parameters}

if __name__ == '__main__':
    try:
        GRUPPEN[sys.argv[2]]()
    except Fehler as e:
        print('%s: %s' % (sys.argv[2], e), file=sys.stderr)
        sys.exit(1)
    print('%s: passed' % sys.argv[2])
