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
import fcntl
import inspect
import os
import pty
import select
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

CALC = os.path.abspath(sys.argv[1])
# Seconds; a safety net against hangs, not a speed limit. A program started
# through an emulator (Wine) on a busy machine is given more.
FRIST = float(os.environ.get('TERVANO_TEST_FRIST', '10'))
UEBERLAUF = '\tÜberlauf\n'.encode()


class Fehler(Exception):
    pass


def erwarte(wahr, was):
    if not wahr:
        raise Fehler(was)


def lauf(args, eingabe=b'', env=None):
    return subprocess.run([CALC] + args, input=eingabe, capture_output=True, timeout=FRIST,
                          env=env)


def datei(inhalt):
    """A temporary file holding `inhalt`; the caller removes it."""
    fd, name = tempfile.mkstemp(prefix='tervano-calc-test-')
    os.write(fd, inhalt)
    os.close(fd)
    return name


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
    """Prompt, answer before the end of input, history, Ctrl-C, Ctrl-D, a tab."""
    # A file that a tab would complete "1+1" to, were it a shell.
    ordner = tempfile.mkdtemp(prefix='tervano-calc-test-')
    open(os.path.join(ordner, '1+1000'), 'w').close()
    pid, fd = pty.fork()
    if pid == 0:
        os.environ['TERM'] = 'xterm'
        os.chdir(ordner)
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
        # a tab is a blank, as in a pasted formula, and completes no file name
        os.write(fd, b'1+1\t\r')
        gelesen = lies_bis(fd, b'ok\r\n> ')
        erwarte(gelesen.endswith(b'\r\n 2\tok\r\n> '), '"1+1", tab, Enter: %r' % gelesen)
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
        os.remove(os.path.join(ordner, '1+1000'))
        os.rmdir(ordner)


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
    ueber = UEBERLAUF
    m = b'M' * 32768
    for args, eingabe in [([m], b''), ([], m + b'\n'), (['--memory', '', m], b'')]:
        r = lauf(args, eingabe)
        erwarte(r.stdout == m + ueber and r.returncode == 1,
                '32768 M: %r..., status %r' % (r.stdout[-20:], r.returncode))
    r = lauf([b'M' * 32767])
    erwarte(r.stdout == b' 0\tok\n', '32767 M with an empty memory: %r' % r.stdout)
    # The limit counts 16-bit characters, not bytes: 32,767 "ü" are 65,534 bytes.
    # The rule would refuse these characters; the engine, given them as they
    # are, reads them as nothing.
    r = lauf(['--raw', 'ü'.encode() * 32767])
    erwarte(r.stdout == b' 0\tok\n', '32767 ü: %r...' % r.stdout[:20])
    clef = '\U0001D11E'.encode() * 16384  # each takes two 16-bit characters
    r = lauf(['--raw', clef])
    erwarte(r.stdout == clef + ueber, '16384 x U+1D11E: ...%r' % r.stdout[-20:])
    # A line of several megabytes comes back whole, among ordinary lines.
    riesig = b'1' * (3 << 20)
    r = lauf([], b'1+1\n' + riesig + b'\n2*3')
    erwarte(r.stdout == b' 2\tok\n' + riesig + ueber + b' 6\tok\n',
            'a 3 MiB line: %d bytes out' % len(r.stdout))
    # The rule for pasted text holds for a line of any length, which is
    # converted in pieces: (line, the formula box's text, by hand).
    stueck = '1.234,56+2×3²−10:2\u00a0+\t'
    faelle = [
        (stueck * 4000, '1234.56+2*3^2-10/2 + ' * 4000),
        ('7' * 70000 + ',5+1.234,5', '7' * 70000 + '.5+1234.5'),
        # one grouped number of 80,003 characters
        ('1' + '.234' * 20000 + ',5', '1' + '234' * 20000 + '.5'),
        ('x²' * 40000, 'x^2' * 40000),
    ]
    for zeile, box in faelle:
        r = lauf([], zeile.encode() + b'\n')
        erwarte(r.stdout == box.encode() + ueber and r.returncode == 1,
                '%r... (%d characters): %r...' % (zeile[:20], len(zeile), r.stdout[:40]))
    # Such a line is refused as a whole, and named by what the rule cannot
    # read: a number of 65,537 digits with a point and a comma is in no groups
    # (those start with one to three digits) and has no one decimal sign.
    zeile = '7' * 65536 + '1.234,5'
    r = lauf([], zeile.encode() + b'\n')
    grund = '\tEinfügen abgelehnt: Zahl „%s…“ unklar\n' % ('7' * 16)
    erwarte(r.stdout == (zeile + grund).encode() and r.returncode == 1,
            '65,536 sevens and 1.234,5: ...%r' % r.stdout[-80:])


# The rule for pasted text: (formula, the answer line), each worked out by hand.
EINGEFUEGT = [
    ('1,5*2', ' 3\tok'),                   # 1.5*2
    ('12,5*2+1', ' 26\tok'),
    ('2 × 3 − 1', ' 5\tok'),               # times sign, minus sign
    ('2·3', ' 6\tok'),                     # middle dot
    ('6 ÷ 3', ' 2\tok'),
    ('6:3', ' 2\tok'),
    ('5 – 2', ' 3\tok'),                   # en dash
    ('1.234,56+0,44', ' 1235\tok'),        # 1234.56+0.44
    ('1.234', ' 1.234\tok'),               # no comma: the point is a decimal point
    ('1\u00a0234,5', ' 1234.5\tok'),       # no-break space
    ('1\u202f234,5', ' 1234.5\tok'),       # narrow no-break space
    ('1\u2009234,5*2', ' 2469\tok'),       # thin space
    ('1\t+\t2', ' 3\tok'),
    ('10²', ' 100\tok'),
    ('(1+1)²', ' 4\tok'),
    ('2³−1', ' 7\tok'),
    ('2⁽3)', ' 8\tok'),                    # 2^(3)
    ("CHF 1'234.50", ' 1234.5\tok'),       # Swiss groups, currency before
    ('1’234.5+0,5', ' 1235\tok'),          # right single quotation mark
    ('1.234,50 €', ' 1234.5\tok'),         # currency after
    ('$1,234.50', ' 1234.5\tok'),
    ('1\u2007234\u200a567', ' 1234567\tok'),  # figure and hair space: blanks both
    ('1\u3000000', ' 1000\tok'),           # ideographic space
    ('1\u200b234+1\u00ad000', ' 2234\tok'),  # zero-width space, soft hyphen
    ('6⋅7', ' 42\tok'),                    # dot operator
    ('3 · 4 ∙ 5', ' 60\tok'),              # middle dot, bullet operator
    ('1⁄4', ' .25\tok'),                   # fraction slash
    ('10∕4', ' 2.5\tok'),                  # division slash
    ('5‑2+5‐2', ' 6\tok'),                 # non-breaking hyphen, hyphen
    ('2π', ' 6.28318530717958\tok'),       # 2*PI
    ('1.234.567.', ' 1234567\tok'),        # a sentence's end
    ('1 234. + 1', ' 1235\tok'),
    ('1,234.', ' 1234\tok'),               # the point makes the comma a group's
    # on a fault the box holds the converted formula
    ('2×(3', '2*(3\tFehlende schließende Klammer'),
    ('1,5:0', '1.5/0\tDivision durch 0'),
    ('1.234,5+(', '1234.5+(\tFehlende schließende Klammer'),
    ('€ 1.234,5+(', '1234.5+(\tFehlende schließende Klammer'),
]


def paste_rule():
    """Formulas as arguments, on standard input and in a file get the rule
    for pasted text, as the formula box gives it."""
    erwartet = ''.join(z + '\n' for _, z in EINGEFUEGT).encode()
    zeilen = ''.join(f + '\n' for f, _ in EINGEFUEGT).encode()
    r = lauf([f for f, _ in EINGEFUEGT])
    for (f, z), aus in zip(EINGEFUEGT, r.stdout.split(b'\n')):
        erwarte(aus == z.encode(), 'argument %r: %r, expected %r' % (f, aus, z))
    erwarte(r.stdout == erwartet and r.returncode == 1, 'arguments: status %r' % r.returncode)
    r = lauf([], zeilen)
    erwarte(r.stdout == erwartet, 'standard input: %r' % r.stdout)
    name = datei(zeilen)
    try:
        r = lauf(['-f', name])
    finally:
        os.remove(name)
    erwarte(r.stdout == erwartet, '-f: %r' % r.stdout)
    # The memory takes text under the same rule: (memory, formula, answer).
    for speicher, formel, antwort in [('1,5', 'M*2', ' 3\tok'),
                                      ('1.234,5 €', 'M+0,5', ' 1235\tok'),
                                      ('10²', 'M/4', ' 25\tok')]:
        r = lauf(['--memory', speicher, formel])
        erwarte((r.stdout, r.returncode) == ((antwort + '\n').encode(), 0),
                '--memory %r %r: %r, status %r' % (speicher, formel, r.stdout, r.returncode))


# Texts the rule cannot read for certain: (formula, why), each worked out by
# hand. The answer is the formula as given, a TAB and the reason.
ABGELEHNT = [
    ('12.03.2024', 'Zahl „12.03.2024“ unklar'),   # groups of two: a date
    ('1,2,3', 'Zahl „1,2,3“ unklar'),             # no groups of three
    ('2×12.03.2024', 'Zahl „12.03.2024“ unklar'),  # given back unconverted
    ('1\t2', 'zwei Zahlen ohne Rechenzeichen'),  # two cells
    ('5 17', 'zwei Zahlen ohne Rechenzeichen'),  # 17 is no group of three
    ('1,5 2', 'zwei Zahlen ohne Rechenzeichen'),  # a decimal comma, then a blank
    ('ä+1', '„ä“ (U+00E4) kein Formelzeichen'),
    ('50%', '„%“ kein Formelzeichen'),
    ('(€)', '„€“ (U+20AC) kein Formelzeichen'),           # a currency next to no number
    ('1+\x01', 'U+0001 kein Formelzeichen'),              # invisible: only its number
    ('π2', 'Zahl direkt nach π'),
]


def refused():
    """A formula the rule refuses is answered with the formula as given and
    why; the status is 1 and the run goes on."""
    for formel, grund in ABGELEHNT:
        zeile = '%s\tEinfügen abgelehnt: %s\n' % (formel, grund)
        erwartet = b' 2\tok\n' + zeile.encode() + b' 6\tok\n'
        r = lauf(['1+1', formel, '2*3'])
        erwarte((r.stdout, r.returncode) == (erwartet, 1),
                'argument %r: %r, status %r' % (formel, r.stdout, r.returncode))
        r = lauf([], ('1+1\n%s\n2*3\n' % formel).encode())
        erwarte((r.stdout, r.returncode) == (erwartet, 1),
                'standard input %r: %r, status %r' % (formel, r.stdout, r.returncode))
    # A memory the rule refuses is a wrong call: nothing is calculated.
    for args, grund in [(['--memory', '12.03.2024', 'M'], 'Zahl „12.03.2024“ unklar'),
                        (['--memory=ä', '1'], '„ä“ (U+00E4) kein Formelzeichen')]:
        r = lauf(args)
        meldung = 'tervano-calc: --memory: Einfügen abgelehnt: %s\n' % grund
        erwarte(r.returncode == 2 and r.stdout == b'' and r.stderr.startswith(meldung.encode())
                and b'Aufruf: tervano-calc' in r.stderr,
                '%r: status %r, %r, %r' % (args, r.returncode, r.stdout, r.stderr[:120]))


def raw():
    """--raw gives formulas and memory to the engine as they are, refused
    or not, wherever it stands among the arguments."""
    faelle = [
        # the engine's number ends at the comma: 1*2
        (['--raw', '1,5*2'], b'', ' 2\tok\n'),
        (['1,5*2', '--raw'], b'', ' 2\tok\n'),
        (['--raw'], b'1,5*2\n', ' 2\tok\n'),
        # ... and at the second point; the rule would refuse it
        (['--raw', '12.03.2024'], b'', ' 12.03\tok\n'),
        # a character the engine knows nothing of is no number: 0+1
        (['--raw', 'ä+1'], b'', ' 1\tok\n'),
        (['--raw', '--memory', '1,5', 'M*2'], b'', ' 2\tok\n'),
        (['--raw', '--memory', '12.03.2024', 'M'], b'', ' 12.03\tok\n'),
    ]
    for args, eingabe, erwartet in faelle:
        r = lauf(args, eingabe)
        erwarte((r.stdout, r.returncode, r.stderr) == (erwartet.encode(), 0, b''),
                '%r %r: %r, status %r, %r' % (args, eingabe, r.stdout, r.returncode, r.stderr))


def sources():
    """Formulas from arguments, files ("-f", "--file") and standard input
    ("-") are answered in the order of the command line."""
    eins = datei(b'\xef\xbb\xbf1+1\r\n2*3\n7')   # byte order mark, CR LF, no final LF
    zwei = datei(b'4,5*2\n')
    try:
        faelle = [
            (['-'], b'5*5\n', b' 25\tok\n'),
            (['-f', eins], b'', b' 2\tok\n 6\tok\n 7\tok\n'),
            (['--file', zwei], b'', b' 9\tok\n'),
            (['--file=' + zwei], b'', b' 9\tok\n'),
            (['-f', '-'], b'3+3\n', b' 6\tok\n'),
            (['1', '-f', zwei, '2', '-', '3', '--file', eins], b'8/2\n9-1\n',
             b' 1\tok\n 9\tok\n 2\tok\n 4\tok\n 8\tok\n 3\tok\n 2\tok\n 6\tok\n 7\tok\n'),
            # standard input read twice: the second time it is at its end
            (['-', '-', '5'], b'1+1\n', b' 2\tok\n 5\tok\n'),
        ]
        for args, eingabe, erwartet in faelle:
            r = lauf(args, eingabe)
            erwarte((r.stdout, r.returncode, r.stderr) == (erwartet, 0, b''),
                    '%r: %r, status %r, %r' % (args, r.stdout, r.returncode, r.stderr))
        # A file that cannot be read: status 3, its name in the message, and
        # nothing calculated, not even what comes before it.
        fehlt = eins + '-fehlt'
        for args in (['1+1', '-f', fehlt], ['1+1', '--file=' + fehlt, '-f', eins],
                     ['-f', eins, '-f', '/']):
            r = lauf(args)
            falsch = args[-1] if args[-1] == '/' else fehlt
            erwarte(r.returncode == 3 and r.stdout == b''
                    and r.stderr.startswith(('tervano-calc: %s: ' % falsch).encode()),
                    '%r: status %r, %r, %r' % (args, r.returncode, r.stdout, r.stderr))
        for args in (['-f'], ['1', '--file'], ['--file='], ['-f', '']):
            r = lauf(args)
            erwarte(r.returncode == 2 and r.stdout == b'' and b'braucht eine DATEI' in r.stderr,
                    '%r: status %r, %r' % (args, r.returncode, r.stderr[:60]))
    finally:
        os.remove(eins)
        os.remove(zwei)


def option_words():
    """A "-" and letters only is an option unless the letters are names of
    the engine; an unknown one is refused, never calculated."""
    for args in (['-e', '1+1'], ['-l'], ['-q'], ['-i'], ['-H'], ['-pie'], ['-MX'],
                 ['1+1', '-v'], ['--bogus']):
        r = lauf(args)
        wort = [a for a in args if a.startswith('-')][0]
        erwarte(r.returncode == 2 and r.stdout == b'', '%r: status %r, %r'
                % (args, r.returncode, r.stdout))
        erwarte(('tervano-calc: unbekannte Option %s (' % wort).encode() in r.stderr
                and b'nach "--"' in r.stderr, '%r: message %r' % (args, r.stderr[:100]))
    # formulas, with a memory of 4: (arguments, answers)
    faelle = [
        (['-M', '-m', '-5*2', '-2^2'], '-4\tok\n-4\tok\n-10\tok\n 4\tok\n'),
        (['-PI', '-pi', '-RHO', '-Rho'],
         '-3.14159265358979\tok\n-3.14159265358979\tok\n-63.6619772367582\tok\n'
         '-63.6619772367582\tok\n'),
        (['-MM', '-SIN(100)', '-(2)'], '-44\tok\n-1\tok\n-2\tok\n'),
        (['--', '-e', '-h', '-f'], ' 0\tok\n 0\tok\n 0\tok\n'),
    ]
    for args, erwartet in faelle:
        r = lauf(['--memory', '4'] + args)
        erwarte((r.stdout, r.returncode) == (erwartet.encode(), 0),
                '%r: %r, status %r' % (args, r.stdout, r.returncode))


def german_system_messages():
    """Under a German UTF-8 locale, system messages keep their umlauts, and
    results are byte for byte those of the C locale."""
    locpath = os.environ.get('LOCPATH', '')
    erwarte(os.path.isdir(os.path.join(locpath, 'de_DE.UTF-8')),
            'no de_DE.UTF-8 locale in LOCPATH %r (setup.german_locale builds it)' % locpath)
    deutsch = {k: v for k, v in os.environ.items() if not k.startswith('LC_')}
    deutsch['LANG'] = 'de_DE.UTF-8'
    with open('/dev/full', 'wb') as voll:
        r = subprocess.run([CALC, '1'], stdout=voll, stderr=subprocess.PIPE, env=deutsch,
                           timeout=FRIST)
    erwartet = 'tervano-calc: Fehler beim Schreiben: Auf dem Gerät ist kein Speicherplatz ' \
               'mehr verfügbar\n'
    erwarte((r.returncode, r.stderr) == (3, erwartet.encode()),
            '>/dev/full: status %r, %r' % (r.returncode, r.stderr))
    r = lauf(['-f', '/'], env=deutsch)
    erwarte(r.stderr == 'tervano-calc: /: Ist ein Verzeichnis\n'.encode(), '-f /: %r' % r.stderr)
    formeln = [f for f, _ in EINGEFUEGT] + ['1/3', '2.5E+20*4', '1E-5', 'SQR(2)', 'û(2)']
    c = dict(deutsch, LANG='C')
    deutsch['LC_NUMERIC'] = deutsch['LC_ALL'] = 'de_DE.UTF-8'
    ergebnisse = [lauf(formeln, env=e).stdout for e in (c, deutsch)]
    erwarte(ergebnisse[0] == ergebnisse[1] and ergebnisse[0].startswith(b' 3\tok\n'),
            'C and de_DE.UTF-8 differ:\n%r\n%r' % tuple(ergebnisse))


def kleine_shell(slave, befehle, meldungen):
    """The job control of a shell, in a child process: a session of its own
    on the terminal `slave`, tervano-calc in a process group of its own in
    the foreground. It reports "P<pid>;" at the start, "S" when the program
    has stopped and "E<status>;" when it has ended; on "f" it continues the
    program in the foreground, as "fg" does."""
    try:
        os.setsid()
        fd = os.open(os.ttyname(slave), os.O_RDWR)  # the session's terminal
        signal.signal(signal.SIGTTOU, signal.SIG_IGN)
        calc = os.fork()
        if calc == 0:
            os.setpgid(0, 0)
            os.tcsetpgrp(fd, os.getpid())
            signal.signal(signal.SIGTTOU, signal.SIG_DFL)
            for i in range(3):
                os.dup2(fd, i)
            os.environ['TERM'] = 'xterm'
            os.execv(CALC, [CALC])
        try:
            os.setpgid(calc, calc)
        except OSError:  # the child has done it and gone on to exec
            pass
        os.tcsetpgrp(fd, calc)
        os.write(meldungen, b'P%d;' % calc)
        while True:
            _, status = os.waitpid(calc, os.WUNTRACED)
            if not os.WIFSTOPPED(status):
                os.write(meldungen, b'E%d;' % os.waitstatus_to_exitcode(status))
                break
            os.tcsetpgrp(fd, os.getpgrp())
            os.write(meldungen, b'S')
            if os.read(befehle, 1) != b'f':
                os.kill(calc, signal.SIGKILL)
                break
            os.tcsetpgrp(fd, calc)
            os.killpg(calc, signal.SIGCONT)
    finally:
        os._exit(0)


def job_control():
    """Ctrl-Z and fg in a session: while stopped, the terminal is in its
    normal mode; continued, the prompt and the line being typed come back
    with the cursor where it was, and editing goes on."""
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack('HHHH', 24, 80, 0, 0))
    befehle_r, befehle = os.pipe()
    meldungen, meldungen_w = os.pipe()
    shell = os.fork()
    if shell == 0:
        os.close(master)
        kleine_shell(slave, befehle_r, meldungen_w)
    for fd in (slave, befehle_r, meldungen_w):
        os.close(fd)
    lflag = 3

    def kanonisch():
        return termios.tcgetattr(master)[lflag] & (termios.ICANON | termios.ECHO)

    def tippe(tasten, zeigt):
        os.write(master, tasten)
        return lies_bis(master, zeigt)

    try:
        calc = int(lies_bis(meldungen, b';')[1:-1])
        lies_bis(master, b'> ')
        # the cursor goes back before the "2" (a backspace on the screen),
        # then Ctrl-Z, which the terminal turns into SIGTSTP, dropping any
        # keys not yet read
        tippe(b'1+2', b'1+2')
        tippe(b'\x1b[D', b'\x08')
        os.write(master, b'\x1a')
        erwarte(lies_bis(meldungen, b'S') == b'S', 'no stop after Ctrl-Z')
        erwarte(kanonisch() == termios.ICANON | termios.ECHO,
                'stopped, but the terminal is not in its normal mode')
        normal = termios.tcgetattr(master)
        os.write(befehle, b'f')
        lies_bis(master, b'\r> 1+2')
        erwarte(kanonisch() == 0, 'continued, but the terminal is in its normal mode')
        # "9" lands before the "2"; Left, "5": the line is "1+592"
        gelesen = tippe(b'9\x1b[D5\r', b'\tok\r\n> ')
        erwarte(b' 593\tok\r\n> ' in gelesen, 'after fg, "9", Left, "5", Enter: %r' % gelesen)

        # Stopped by another signal, while the shell puts the terminal back
        # in its normal mode, as shells do: continuing brings back the
        # editor's mode and the line.
        tippe(b'4*', b'4*')
        os.kill(calc, signal.SIGSTOP)
        erwarte(lies_bis(meldungen, b'S') == b'S', 'no stop after SIGSTOP')
        termios.tcsetattr(master, termios.TCSANOW, normal)
        os.write(befehle, b'f')
        lies_bis(master, b'\r> 4*')
        erwarte(kanonisch() == 0, 'continued after SIGSTOP, but in the normal mode')
        gelesen = tippe(b'5\r', b'\tok\r\n> ')
        erwarte(b' 20\tok\r\n> ' in gelesen, 'after SIGSTOP, fg, "5", Enter: %r' % gelesen)

        os.write(master, b'\x04')
        ende = lies_bis(meldungen, b';')
        erwarte(ende == b'E0;', 'end of the session: %r' % ende)
        erwarte(kanonisch() == termios.ICANON | termios.ECHO, 'ended, but not in the normal mode')
    finally:
        try:
            os.write(befehle, b'x')  # a shell still waiting ends the program
        except OSError:
            pass
        for fd in (master, befehle, meldungen):
            os.close(fd)
        os.waitpid(shell, 0)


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
