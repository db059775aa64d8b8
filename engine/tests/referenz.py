#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A slow, literal second reading of the evaluator's rules, step by step as
they are stated (find the first ")", walk back to its "(", scan operators
from position 1 again), to check the engine's one-pass version against, and
a reading of its own of the input rule that tervano-calc applies first.

    referenz.py --check TERVANO_CALC [--raw] [--seed N] [--count N]
    referenz.py --compare TERVANO_CALC [--raw] [--seed N] [--count N] -- COMMAND...

generates formulas of every kind (numbers in all forms, signs, operators,
brackets, function codes, constants, the memory, faults, numbers as documents
write them, the other characters of the input rule, texts it must refuse),
runs them through both and reports every line where box text or message
differ. With --raw they go to tervano-calc --raw and are checked without the
rule. With --compare the same formulas go through TERVANO_CALC and another
build's tervano-calc, started by COMMAND (a Windows one under Wine, say),
whose answers must be the same bytes, line by line.
"""
from fractions import Fraction
import math
import random
import re
import subprocess
import sys
import unicodedata

MAXL = 32767
RHO = 63.6619772367582


class Fault(Exception):
    """A message other than \"ok\"; it ends the evaluation."""

    def __init__(self, m):
        super().__init__(m)
        self.m = m



def up(s):
    out = []
    for c in s:
        u = c.upper()
        out.append(u if len(u) == 1 and ord(u) < 0x10000 else c)
    return ''.join(out)

def ersetze(text, suche, ersatz):
    p = text.find(suche)
    while p != -1:
        text = text[:p] + ersatz + text[p+len(suche):]
        p = text.find(suche, p + len(ersatz))
    return text

def numtext(x):
    if x == 0: return ' 0'
    g = '%.15G' % abs(x)
    if g.startswith('0.'): g = g[1:]
    return ('-' if x < 0 else ' ') + g

def lies(s):
    s = s.replace(' ', '').replace('\t', '').replace('\n', '')
    if len(s) >= 2 and s[0] == '&' and s[1] in 'HhOo':
        base = 16 if s[1] in 'Hh' else 8
        digs = '0123456789abcdefABCDEF' if base == 16 else '01234567'
        v = 0
        for c in s[2:]:
            if c not in digs: break
            v = v * base + int(c, 16)
            if v > 0xFFFFFFFF: raise Fault('Überlauf')
        return float(v)
    m = re.match(r'([+-]*)((\d+\.?\d*|\.\d+)([EeDd][+-]?\d+)?)', s)
    if not m: return 0.0
    neg = m.group(1).count('-') % 2 == 1
    t = m.group(2).replace('D', 'e').replace('d', 'e')
    v = float(t)
    if math.isinf(v): raise Fault('Überlauf')
    return -v if neg else v

def rund32(x):
    r = round(x)
    if r < -2147483648 or r > 2147483647: raise Fault('Überlauf')
    return r

def rechne(c, a, b):
    if c == '#': v = a + b
    elif c == '~': v = a - b
    elif c == '*': v = a * b
    elif c == '/':
        if b == 0: raise Fault('Division durch 0')
        v = a / b
    elif c == '\\':
        if b == 0: raise Fault('Division durch 0')
        ra = rund32(a); rb = rund32(b)
        if rb == 0: raise Fault('Division durch 0')
        q = abs(ra) // abs(rb)
        if (ra < 0) != (rb < 0): q = -q
        if q > 2147483647: raise Fault('Überlauf')
        v = float(q)
    elif c == '^':
        if a == 0:
            if b < 0: raise Fault('Division durch 0')
            v = 0.0
        else:
            if abs(math.log(abs(a)) * b) > 700: raise Fault('Überlauf')
            if a < 0 and b != math.floor(b): raise Fault('Negative Basis mit gebrochenem Exponenten')
            v = potenz(a, b)
    if math.isinf(v) or math.isnan(v): raise Fault('Überlauf')
    return v

def potenz(a, b):
    """a to the b, correctly rounded as the engine's is; the maths library's
    pow may miss by an ulp. Exact for whole exponents."""
    if b == math.floor(b) and abs(b) <= 4096:
        return float(Fraction(a) ** int(b))
    return math.pow(a, b)

OPS = '#~*/^\\'
GROUPS = ['^', '*/', '\\', '#~']

def stufeE(s, erg):
    if s == '': return numtext(erg[0])
    for g in GROUPS:
        j = 0
        while True:
            j += 1
            c = s[j-1] if j <= len(s) else ''
            if c != '' and c in g:
                r = j + 1
                while r <= len(s) and s[r-1] not in OPS: r += 1
                right = s[j:r-1]
                rest = s[r-1:]
                l = j - 1
                while l >= 1 and s[l-1] not in OPS: l -= 1
                left = s[l:j-1]
                prefix = s[:l]
                a = lies(left); b = lies(right)
                erg[0] = rechne(c, a, b)
                head = prefix + numtext(erg[0])
                s = head + rest
                if len(s) > MAXL: raise Fault('Überlauf')
                j = len(head)
            if j >= len(s): break
    return s

def funktion(name, x):
    try:
        if name == 'INT': return math.floor(x)
        if name == 'ABS': return abs(x)
        if name == 'SGN': return float((x > 0) - (x < 0))
        if name == 'FRC': return x - math.floor(x)
        if name in ('SQR', 'LGN', 'LOG'):
            if x < 0: raise Fault('SQR/LOG/LGN aus negativer Zahl')
            if name == 'SQR': return math.sqrt(x)
            if name == 'LGN': return math.log(x)
            l10 = math.log(10.0); return math.log(x) / l10
        if name == 'EXP': return math.exp(x)
        if name == 'SIN': return math.sin(x / RHO)
        if name == 'COS': return math.cos(x / RHO)
        if name == 'TAN': return math.tan(x / RHO)
        if name == 'ATN': return math.atan(x) * RHO
        if name in ('ACS', 'ASN'):
            if abs(x) > 1: raise Fault('ASN/ACS aus Zahl > 1 ')
            if name == 'ACS':
                a = math.sqrt(2.0); b = math.sqrt(1 + x); c = math.sqrt(1 - x)
                return math.atan(c / (a + b)) * 4 * RHO
            s = math.sqrt((1 - x * x) + 2E-99)
            return math.atan(x / s) * RHO
        if name == 'FAK':
            if x > 100: raise Fault('Fakultätparameter zu groß')
            n = round(x)
            if n < -32768 or n > 32767: raise Fault('Syntax Error')
            p = 1.0
            for i in range(1, n + 1): p *= i
            return p
        return None
    except (ValueError, OverflowError):
        raise Fault('Syntax Error')

def parser(funk):
    if len(funk) > MAXL: raise Fault('Überlauf')
    funk = up(funk)
    funk = ersetze(funk, ' ', '')
    for a, b in (('PI', ' 3.14159265358979'), ('RHO', ' 63.6619772367582'), ('\u00DB', 'SQR')):
        funk = ersetze(funk, a, b)
        if len(funk) > MAXL: raise Fault('Überlauf')
    while True:
        if '++' in funk: funk = ersetze(funk, '++', '+')
        elif '--' in funk: funk = ersetze(funk, '--', '+')
        elif '+-' in funk: funk = ersetze(funk, '+-', '-')
        elif '-+' in funk: funk = ersetze(funk, '-+', '-')
        elif '()' in funk: raise Fault('Unzulässige Klammersetzung')
        else: break
    f = list(funk); prev = '*'
    for i, c in enumerate(f):
        if c in '+-' and prev not in 'D#~*/^(\\':
            keep = False
            if i >= 2 and f[i-1] == 'E':
                k = i - 1; dig = False
                while k > 0 and (f[k-1].isdigit() and f[k-1] in '0123456789' or f[k-1] == '.'):
                    dig = dig or f[k-1] in '0123456789'; k -= 1
                keep = dig and not (k > 0 and 'A' <= f[k-1] <= 'Z')
            if not keep: f[i] = '#' if c == '+' else '~'
        prev = f[i]
    funk = ''.join(f)
    erg = [0.0]
    while ')' in funk:
        p = funk.index(')') + 1
        q = p - 1
        while q >= 1 and funk[q-1] != '(': q -= 1
        if q < 1: raise Fault('Fehlende öffnende Klammer')
        inner = funk[q:p-1]
        wert = lies(stufeE(inner, erg))
        name = funk[q-4:q-1] if q >= 4 else ''
        r = funktion(name, wert)
        if r is not None and not (math.isinf(r) or math.isnan(r)):
            funk = funk[:q-4] + numtext(r) + funk[p:]
        elif r is not None:
            raise Fault('Syntax Error')
        else:
            funk = funk[:q-1] + numtext(wert) + funk[p:]
        if len(funk) > MAXL: raise Fault('Überlauf')
    if '(' in funk: raise Fault('Fehlende schließende Klammer')
    return lies(stufeE(funk, erg))

# The input rule, read from its description on its own terms: the characters
# first (format characters gone, white space a blank, operators, superscripts,
# currency), then the numbers, each read as a whole, then π. A text is refused
# whole, for the first of these it holds: a number right after π; a number no
# way of writing fits, from the left; in the result, a character the formula
# language does not read; two numbers with only blanks between them.
ABGELEHNT = 'Einfügen abgelehnt: '


def _klasse(kategorie):
    """A regular expression class of every code point in a Unicode category."""
    teile, von = [], None
    for cp in range(sys.maxunicode + 2):
        drin = cp <= sys.maxunicode and unicodedata.category(chr(cp)) == kategorie
        if drin and von is None:
            von = cp
        elif not drin and von is not None:
            teile.append(re.escape(chr(von)) + ('-' + re.escape(chr(cp - 1)) if cp - 1 > von else ''))
            von = None
    return '[' + ''.join(teile) + ']'


FORMATZEICHEN = re.compile(_klasse('Cf'))
LEERZEICHEN = re.compile(_klasse('Zs'))
# A tab or line break is a blank too, but one that parts cells or lines, never
# the groups of a number: it stays a tab until the numbers are read.
UMBRUCH = re.compile('[\t\n\v\f\r\x85\u2028\u2029]')
RECHENZEICHEN = str.maketrans({'×': '*', '·': '*', '⋅': '*', '∙': '*',
                               '÷': '/', ':': '/', '⁄': '/', '∕': '/',
                               '−': '-', '–': '-', '‑': '-', '‐': '-'})
HOCHGESTELLT = str.maketrans('⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻⁼⁽⁾', '0123456789+-=()')
HOCHLAUF = re.compile('[⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻⁼⁽⁾]+')
# A currency with the blanks on either side; the words stand on their own.
EINE_WAEHRUNG = '(?:' + _klasse('Sc') + '|(?<![A-Za-z])(?:EUR|CHF|Fr\\.)(?![A-Za-z]))'
WAEHRUNG = re.compile('([ \t]*)(' + EINE_WAEHRUNG + ')([ \t]*)')
WAEHRUNG_DAVOR = re.compile(EINE_WAEHRUNG + '$')
ZAHL_FOLGT = re.compile(r'[+-]?[ \t]*[.,]?[0-9]')
# A word of the formula language: its letters, digits, "." and "&".
WORT = re.compile(r'[0-9A-Za-z.&]+')
# A number as written: runs of digits with one separator between two of them
# (it may start with its decimal sign); a point or comma right after it; the
# exponent, which is no number of its own.
# The digits of an exponent (after its letter or "^") are no number of their
# own.
ZAHL = re.compile(r"(?P<zahl>(?:(?<![0-9EeDd^])(?<![EeDd^][+-])[0-9]+|(?=[.,][0-9]))"
                  r"(?:[.,'’ ][0-9]+)*)"
                  r"(?P<nach>[.,](?![0-9]))?(?:(?P<exp>[EeDd][+-]?[0-9]+)(?P<nachexp>[.,](?![0-9]))?)?")


def _gruppen(trenner, rest=''):
    return re.compile('[0-9]{1,3}(?:%s[0-9]{3})+%s' % (re.escape(trenner), rest))


# The ways of writing a number in groups of three, each with the decimal signs
# it may have after its groups.
GRUPPIERT = {
    '.': (_gruppen('.', ',[0-9]+'), re.compile(r'[0-9]{1,3}(?:\.[0-9]{3}){2,}'), _gruppen('.')),
    ',': (_gruppen(',', r'\.[0-9]+'), re.compile(r'[0-9]{1,3}(?:,[0-9]{3}){2,}'), _gruppen(',')),
}
GRUPPIERT_EINZELN = {g: _gruppen(g, '(?:[.,][0-9]+)?') for g in " '’"}
DEZIMAL = re.compile(r'[0-9]*(?:[.,][0-9]+)?')

WORTZEICHEN = set(''.join(['SIN', 'COS', 'TAN', 'ASN', 'ACS', 'ATN', 'LOG', 'LGN', 'EXP', 'SQR',
                           'INT', 'FRC', 'ABS', 'SGN', 'FAK', 'M', 'PI', 'RHO', 'E', 'D',
                           'ABCDEF', 'H', 'O'])) | {'\u00db'}
# A word of the result that stands for a number: a number, a hexadecimal or
# octal one (from "&"), the memory or a constant.
def zahlwort(w):
    return bool(re.match(r'[0-9]|\.[0-9]|&', w)) or w.upper() in ('M', 'PI', 'RHO')


def angefuehrt(t):
    if len(t.encode('utf-16-le')) > 32:
        t = t.encode('utf-16-le')[:32].decode('utf-16-le', 'ignore') + '…'
    return '„' + t + '“'


def zeichen_name(c):
    cp = ord(c)
    nummer = 'U+%04X' % cp
    if cp <= 0x20 or 0x7F <= cp <= 0x9F:
        return nummer
    return angefuehrt(c) + ('' if cp < 0x80 else ' (%s)' % nummer)


def zwei_zahlen_oder_pi(s):
    """The first of: a number right after PI, two numbers with only blanks
    between them; or None."""
    woerter = list(WORT.finditer(s))
    for k, w in enumerate(woerter):
        for pi in re.finditer('(?i)pi', w.group()):
            danach = s[w.start() + pi.end():]
            am_ende = w.start() + pi.end() == w.end()
            if re.match(r'\.?[0-9]', danach) or (am_ende and re.match(r' +\.?[0-9]', danach)):
                return 'Zahl direkt nach π'
        if k + 1 < len(woerter):
            n = woerter[k + 1]
            zwischen = s[w.end():n.start()]
            if zwischen and zwischen.strip(' ') == '' and w.group()[-1].isdigit() and \
                    re.match(r'[.]?[0-9]', n.group()):
                return 'zwei Zahlen ohne Rechenzeichen'
            if s[w.end():n.start()].strip(' ') == '' and n.start() > w.end() and \
                    zahlwort(w.group()) and zahlwort(n.group()):
                return 'zwei Zahlen ohne Rechenzeichen'
    return None


def lies_geschrieben(zahl, nach):
    """A number's text read as one way of writing one: (the engine's text,
    whether it is in groups), or None when no way fits."""
    for g, (mit_dezimal, mehrere, eine) in GRUPPIERT.items():
        anders = ',' if g == '.' else '.'
        if mit_dezimal.fullmatch(zahl) or mehrere.fullmatch(zahl) or \
                (eine.fullmatch(zahl) and nach == anders):
            return zahl.replace(g, '').replace(',', '.'), True
    for g, art in GRUPPIERT_EINZELN.items():
        if art.fullmatch(zahl):
            return zahl.replace(g, '').replace(',', '.'), True
    if DEZIMAL.fullmatch(zahl):
        return zahl.replace(',', '.'), False
    return None


def regel(s):
    """The rule on a whole text: (its result, why it is refused or None)."""
    gruende = []
    s = FORMATZEICHEN.sub('', s)
    s = UMBRUCH.sub('\t', LEERZEICHEN.sub(' ', s)).translate(RECHENZEICHEN)

    def ohne_waehrung(m):
        # Next to one number only, with nothing of a number on its other
        # side, and no other currency beside it; the blanks between it and
        # the number go with it.
        vor, waehrung, nach = m.groups()
        davor = m.string[:m.start()].rstrip(' \t')
        danach = m.string[m.end():]
        nach_zahl = bool(re.search(r'[0-9]$', davor))
        # After a number a sign is an operator: "12 € + 3".
        folgt = bool(re.match(r'[.,]?[0-9]', danach)) or \
            (not nach_zahl and bool(ZAHL_FOLGT.match(danach)))
        zahlteil = "0123456789.,'’⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻⁼⁽⁾"
        if folgt and not nach_zahl:
            frei = not davor or davor[-1] not in zahlteil
        elif nach_zahl and not folgt:
            frei = not danach or danach[0] not in zahlteil
        else:
            frei = False
        if frei and not WAEHRUNG_DAVOR.search(davor) and not WAEHRUNG.match(danach):
            return vor if folgt else nach
        if len(waehrung) > 1:
            gruende.append(ABGELEHNT + angefuehrt(waehrung) + ' kein Formelzeichen')
        return m.group()
    s = WAEHRUNG.sub(ohne_waehrung, s)
    s = re.sub('(?<=[0-9.,)⁰¹²³⁴⁵⁶⁷⁸⁹⁾])([ \t]*)π', '\\1*π', s)

    def zahl(m):
        text, nach, exp = m.group('zahl'), m.group('nach'), m.group('exp') or ''
        # One number; failing that, numbers side by side where blanks part it.
        teile = [lies_geschrieben(text, nach)]
        if teile[0] is None:
            stuecke = text.split(' ')
            teile = [lies_geschrieben(st, nach if k == len(stuecke) - 1 else None)
                     for k, st in enumerate(stuecke)]
            for k, st in enumerate(stuecke):
                if teile[k] is None:
                    gruende.append(ABGELEHNT + 'Zahl %s unklar' % angefuehrt(st))
                    teile[k] = st, False
        aus = ' '.join(t for t, _ in teile)
        if nach:
            ende = m.end('nach')
            satzende = not exp and (ende == len(m.string) or m.string[ende] in ' \t')
            if not satzende:
                aus += '.'
        # A point or comma after the exponent, as after the number.
        if m.group('nachexp'):
            ende = m.end('nachexp')
            if not (ende == len(m.string) or m.string[ende] in ' \t'):
                exp += '.'
        return aus + exp
    s = HOCHLAUF.sub(lambda m: '^' + m.group().translate(HOCHGESTELLT) if len(m.group()) == 1
                     else '^(' + m.group().translate(HOCHGESTELLT) + ')', s)
    # After an exponent's digits a point or comma ends a sentence, or is a point.
    exponent = "(?:(?<=[EeDd^])|(?<=[EeDd^][+-]))(?<![0-9])[0-9]+"
    s = re.sub('(%s)[.,](?=[ \t]|$)' % exponent, '\\1', s)
    s = re.sub('(%s)[.,](?![0-9])' % exponent, '\\1.', s)
    s = ZAHL.sub(zahl, s).replace('\t', ' ').replace('π', 'PI')
    fremd = [c for c in s if not (c in '0123456789 .+-*/\\^#~()&' or up(c) in WORTZEICHEN)]
    if fremd:
        gruende.append(ABGELEHNT + zeichen_name(fremd[0]) + ' kein Formelzeichen')
    if '..' in s:
        gruende.append(ABGELEHNT + '„..“ unklar')
    wort = zwei_zahlen_oder_pi(s)
    if wort:
        gruende.append(ABGELEHNT + wort)
    return s, (gruende[0] if gruende else None)


# The reading above on cases worked out by hand: (text, the rule's result)
# and (text, why it is refused).
GELESEN = [
    ('1.234.567,89', '1234567.89'),
    ('1,234,567.89', '1234567.89'),
    ("1'234.50", '1234.50'),
    ('1’234', '1234'),
    ('1\u00a0234,5', '1234.5'),
    ('12,5', '12.5'),
    ('1,234', '1.234'),               # one group alone: a decimal fraction
    ('1.234,', '1234'),               # the comma makes it a group; it ends a sentence
    ('1.234.567. +1', '1234567 +1'),
    ('1.234. +1', '1.234 +1'),        # a point before a blank ends a sentence
    ('1.234.567.*2', '1234567.*2'),   # no blank after it: a decimal point
    ('10⁻³+10²', '10^(-3)+10^2'),
    ('2 × 3 − 1 – 1', '2 * 3 - 1 - 1'),
    ('6 ÷ 3 : 1 ⁄ 2 ∕ 1', '6 / 3 / 1 / 2 / 1'),
    ('2⋅3∙3·1', '2*3*3*1'),
    ('5‑2‐1', '5-2-1'),
    ('2π+(1)π+π²', '2*PI+(1)*PI+PI^2'),
    ('2 π', '2 *PI'),
    ('1,π', '1.*PI'),
    ('CHF\u20608', '8'),                # the word joiner goes first
    ('-CHF–2', '--2'),
    ('€ 5+5 €+$5', '5+5+5'),
    ('CHF -5', '-5'),
    ('Fr. 1.234,50', '1234.50'),
    ('1\u200b234\u00ad5', '12345'),   # zero-width space, soft hyphen
]
ABGELEHNT_VON_HAND = [
    ('1\t234', 'zwei Zahlen ohne Rechenzeichen'),
    ('5 17', 'zwei Zahlen ohne Rechenzeichen'),
    ('&H1F 3', 'zwei Zahlen ohne Rechenzeichen'),
    ('3E 5', 'zwei Zahlen ohne Rechenzeichen'),
    ('12.03.2024', 'Zahl „12.03.2024“ unklar'),
    ('π2', 'Zahl direkt nach π'),
    ('π 2', 'Zahl direkt nach π'),
    ('π€8', 'Zahl direkt nach π'),
    ('5€3', '„€“ (U+20AC) kein Formelzeichen'),
    ('$$1', '„$“ kein Formelzeichen'),
    ('€ € 1', '„€“ (U+20AC) kein Formelzeichen'),
    ('1,234.551.234', 'Zahl „1,234.551.234“ unklar'),
    ('ä', '„ä“ (U+00E4) kein Formelzeichen'),
    ('(€)', '„€“ (U+20AC) kein Formelzeichen'),
    ('1+\x01', 'U+0001 kein Formelzeichen'),
]


def von_hand():
    """Where the reading differs from the cases worked out by hand."""
    falsch = []
    for text, erwartet in GELESEN:
        if regel(text) != (erwartet, None):
            falsch.append('rule on %r: %r, by hand %r' % (text, regel(text), erwartet))
    for text, grund in ABGELEHNT_VON_HAND:
        if regel(text)[1] != ABGELEHNT + grund:
            falsch.append('rule on %r: %r, by hand %r' % (text, regel(text)[1], grund))
    return falsch


def berechne(formel, speicher, mit_regel=True):
    """The answer line's two fields for a formula and memory as given to
    tervano-calc; without the rule, as the engine gets them."""
    if mit_regel:
        gegeben = formel
        formel, grund = regel(formel)
        if grund:
            return gegeben, grund
        speicher, grund = regel(speicher)
        if grund:
            raise ValueError('memory %r refused: %s' % (speicher, grund))
    funk = up(formel)
    if len(funk) > MAXL: return formel, 'Überlauf'  # the typed formula counts too
    mem = speicher.strip(' ')
    funk = ersetze(funk, 'M', mem)
    if len(funk) > MAXL: return formel, 'Überlauf'
    try:
        v = parser(funk)
        return numtext(v), 'ok'
    except Fault as e:
        return formel, e.m


# Formula generator
funcs = ['SIN','COS','TAN','ASN','ACS','ATN','LOG','LGN','EXP','SQR','INT','FRC','ABS','SGN','FAK','ABC','sin','û']
# Blanks between groups: blank, no-break, narrow no-break, thin, figure, hair,
# ideographic space.
GRUPPENLEER = [' ', '\u00a0', '\u202f', '\u2009', '\u2007', '\u200a', '\u3000']
# Zero-width space, non-joiner, joiner, word joiner, soft hyphen, byte-order mark.
UNSICHTBAR = ['\u200b', '\u200c', '\u200d', '\u2060', '\u00ad', '\ufeff']
WAEHRUNGEN = ['€', '$', '£', '¥', '\u20a3', 'EUR', 'CHF', 'Fr.']
# Tab and line breaks other than the line feed, which would end the line.
UMBRUECHE = ['\t', '\v', '\f', '\r', '\x85', '\u2028', '\u2029']


def geschrieben():
    """A number as a document or a spreadsheet writes it."""
    ziffern = str(random.randint(0, 10 ** random.randint(1, 10)))
    gruppe, dezimal = random.choice([('.', ','), (',', '.'), ("'", '.'), ('\u2019', '.'),
                                     (random.choice(GRUPPENLEER), random.choice(',.')), ('', ',')])
    vorn = len(ziffern) % 3 or 3
    text = ziffern[:vorn] + ''.join(gruppe + ziffern[k:k + 3] for k in range(vorn, len(ziffern), 3))
    if random.random() < 0.5:
        text += dezimal + ''.join(random.choice('0123456789') for _ in range(random.randint(1, 3)))
    if random.random() < 0.15:
        k = random.randint(0, len(text))
        text = text[:k] + random.choice(UNSICHTBAR) + text[k:]
    r = random.random()
    zwischen = random.choice(['', '', ' ', '\u00a0', '\u2060'])
    if r < 0.15:
        text = random.choice(WAEHRUNGEN) + zwischen + text
    elif r < 0.3:
        text += zwischen + random.choice(WAEHRUNGEN)
    elif r < 0.4:
        text += random.choice('.,')  # a sentence's end, or a decimal sign
    return text


def abgelehnt():
    """Something a paste must not get past."""
    r = random.random()
    if r < 0.3:
        return geschrieben() + random.choice(UMBRUECHE) + geschrieben()
    if r < 0.45:
        return '%02d.%02d.%d' % (random.randint(1, 31), random.randint(1, 12), random.randint(1900, 2099))
    if r < 0.55:
        return str(random.randint(0, 100)) + '%'
    if r < 0.7:
        return random.choice(['ä', 'Ä', 'ö', 'ü', 'ß', 'y', 'J', 'é', ';', '=', '"', '?', '\u03a9'])
    if r < 0.8:
        return 'π' + random.choice(['', ',', '.']) + str(random.randint(0, 9))
    if r < 0.9:
        return ','.join(str(random.randint(0, 9)) for _ in range(3))
    return str(random.randint(0, 99)) + ' ' + str(random.randint(0, 99))


def num():
    r = random.random()
    if r < 0.27: return str(random.randint(0, 20))
    if r < 0.45: return str(random.randint(0, 99999)) + '.' + str(random.randint(0, 999))
    if r < 0.54: return '.' + str(random.randint(0, 99))
    if r < 0.63: return str(random.randint(1, 9)) + random.choice('EeDd') + random.choice(['', '-', '+']) + str(random.randint(0, 320))
    if r < 0.68: return random.choice(['PI', 'RHO', 'M', 'm', 'X', '&H1F', '&O17', '&HFFFFFFFF', '1E-05', ' 2.5E+20', '2,5',
                                       '1.234,5', '12.345.678,9', '1.234', '1\u00a0234,5', '3\u00b2', '10\u207b\u00b3', '2\u207d3)',
                                       '1,234.5', '1.234.567', '2,345,678', '10\u00b2\u00b3'])
    if r < 0.72: return str(random.randint(1, 9)) + 'E'
    if r < 0.8: return str(random.uniform(-1, 1))[:random.randint(3, 12)]
    if r < 0.94: return geschrieben()
    if r < 0.985: return random.choice(['π', '2π', 'π²', '2,5π', '10\u00b2π', 'π\u207b\u00b9'])
    return abgelehnt()
def expr(d=0):
    parts = []
    n = random.randint(1, 5)
    for i in range(n):
        if i: parts.append(random.choice(['+','-','*','/','\\','^','+','-','*','--','+-','#','~',' - ','*-','^-',
                                          '\u00d7','\u00f7',':','\u2212','\u2013','\u00b7','\t+\t',
                                          '\u22c5','\u2219','\u2044','\u2215','\u2011','\u2010']))
        r = random.random()
        if r < 0.15 and d < 4:
            parts.append(random.choice(['', '', '-', '+']) + '(' + expr(d+1) + ')' + random.choice(['']*9 + ['π']))
        elif r < 0.3 and d < 4:
            parts.append(random.choice(['', '-', '2']) + random.choice(funcs) + '(' + expr(d+1) + ')')
        else:
            parts.append(random.choice(['', '', '', '-', '+', ' ']) + num())
    s = ''.join(parts)
    r = random.random()
    if r < 0.03: s = s.replace(')', '', 1)
    elif r < 0.06: s = s.replace('(', '', 1)
    elif r < 0.08: s += '()'
    return s


# Memories the rule leaves alone, and one it converts.
SPEICHER = ('', ' 12.5', '-3', ' 1E-05', ' 1.234,5')


def formeln_fuer(seed, count):
    random.seed(seed)
    # Lines must stay lines: no formula may hold a line break.
    return [expr().replace('\n', ' ') for _ in range(count)]


def antworten(befehl, mem, formeln, roh):
    """The answer lines of a tervano-calc started by befehl, as bytes."""
    eingabe = ('\n'.join(formeln) + '\n').encode('utf-8')
    return subprocess.run(befehl + (['--raw'] if roh else []) + ['--memory', mem], input=eingabe,
                          capture_output=True, check=False).stdout.split(b'\n')[:-1]


def vergleiche(calc, anderer, seed, count, roh):
    formeln = formeln_fuer(seed, count)
    fehler = 0
    for mem in SPEICHER:
        a, b = antworten([calc], mem, formeln, roh), antworten(anderer, mem, formeln, roh)
        if len(a) != len(formeln) or len(b) != len(formeln):
            print('line count differs: %d and %d against %d' % (len(a), len(b), len(formeln)))
            return 1
        for f, x, y in zip(formeln, a, b):
            if x != y:
                fehler += 1
                if fehler <= 20:
                    print('formula %r memory %r: %r against %r' % (f, mem, x, y))
    print('%d formulas x %d memories%s, %d differ'
          % (len(formeln), len(SPEICHER), ' (--raw)' if roh else '', fehler))
    return 1 if fehler else 0


def pruefe(calc, seed, count, roh):
    falsch = [] if roh else von_hand()
    for f in falsch:
        print(f)
    if falsch:
        return 1
    formeln = formeln_fuer(seed, count)
    fehler = 0
    for mem in SPEICHER:
        zeilen = [z.decode('utf-8') for z in antworten([calc], mem, formeln, roh)]
        if len(zeilen) != len(formeln):
            print('line count differs: %d against %d' % (len(zeilen), len(formeln)))
            return 1
        for f, z in zip(formeln, zeilen):
            box, m = berechne(f, mem, mit_regel=not roh)
            if z != box + '\t' + m:
                fehler += 1
                if fehler <= 20:
                    print('formula %r memory %r: engine %r, rules %r' % (f, mem, z, box + '\t' + m))
    print('%d formulas x %d memories%s, %d differ'
          % (len(formeln), len(SPEICHER), ' (--raw)' if roh else '', fehler))
    return 1 if fehler else 0


if __name__ == '__main__':
    args = sys.argv[1:]
    anderer = []
    if '--' in args:
        anderer = args[args.index('--') + 1:]
        args = args[:args.index('--')]
    roh = '--raw' in args
    if roh:
        args.remove('--raw')
    if len(args) < 2 or args[0] not in ('--check', '--compare') or \
            (args[0] == '--compare') != bool(anderer):
        print(__doc__)
        sys.exit(2)
    seed = int(args[args.index('--seed') + 1]) if '--seed' in args else 1
    count = int(args[args.index("--count") + 1]) if "--count" in args else 10000
    if args[0] == '--compare':
        sys.exit(vergleiche(args[1], anderer, seed, count, roh))
    sys.exit(pruefe(args[1], seed, count, roh))
