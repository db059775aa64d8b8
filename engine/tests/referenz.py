#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A slow, literal second reading of the evaluator's rules, step by step as
they are stated (find the first ")", walk back to its "(", scan operators
from position 1 again), to check the engine's one-pass version against.

    referenz.py --check TERVANO_CALC [--seed N] [--count N]
    referenz.py --compare TERVANO_CALC [--seed N] [--count N] -- COMMAND...

generates formulas of every kind (numbers in all forms, signs, operators,
brackets, function codes, constants, the memory, faults, characters of the
rule for pasted text that tervano-calc applies first), runs them through both
and reports every line where box text or message differ. With --compare the
same formulas go through TERVANO_CALC and another build's tervano-calc, started
by COMMAND (a Windows one under Wine, say), whose answers must be the same
bytes, line by line.
"""
import math
import random
import re
import subprocess
import sys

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
            v = math.pow(a, b)
    if math.isinf(v) or math.isnan(v): raise Fault('Überlauf')
    return v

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

# The rule for pasted text, which tervano-calc applies to every line first,
# read literally: a run of superscripts one exponent in brackets; the other
# characters one by one, but the comma; then the separators of a number in
# groups of three dropped when a decimal sign follows, or when two groups or
# more stand alone; then the commas left points.
HOCH = dict(zip('\u2070\u00b9\u00b2\u00b3\u2074\u2075\u2076\u2077\u2078\u2079'
                '\u207a\u207b\u207c\u207d\u207e', '0123456789+-=()'))
GETIPPT = {',': '.', ':': '/', '\u00d7': '*', '\u00b7': '*', '\u00f7': '/',
           '\u2212': '-', '\u2013': '-'}
GETIPPT.update({h: '^' + c for h, c in HOCH.items()})
LEER = '\u00a0\u202f\u2009\t\n\r\v\f\u0085\u2028\u2029'
LAUF = re.compile('[' + ''.join(HOCH) + ']{2,}')
GRUPPE_P = r'\.[0-9]{3}(?![0-9])'
GRUPPE_K = r',[0-9]{3}(?![0-9])'
GRUPPIERT = re.compile(r'(?<![0-9.,])[0-9]{1,3}(?:'
                       r'(?:' + GRUPPE_P + r')+(?=,)|(?:' + GRUPPE_K + r')+(?=\.)|'
                       r'(?:' + GRUPPE_P + r'){2,}(?![0-9.,])|(?:' + GRUPPE_K + r'){2,}(?![0-9.,]))')

def ohne_trenner(m):
    t = m.group(0)
    return t.replace(next(c for c in t if c in '.,'), '')

def eingefuegt(s):
    s = LAUF.sub(lambda m: '^(' + ''.join(HOCH[c] for c in m.group(0)) + ')', s)
    s = ''.join(' ' if c in LEER else c if c == ',' else GETIPPT.get(c, c) for c in s)
    return GRUPPIERT.sub(ohne_trenner, s).replace(',', '.')

def berechne(formel, speicher):
    formel = eingefuegt(formel)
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
def num():
    r = random.random()
    if r < 0.3: return str(random.randint(0, 20))
    if r < 0.5: return str(random.randint(0, 99999)) + '.' + str(random.randint(0, 999))
    if r < 0.6: return '.' + str(random.randint(0, 99))
    if r < 0.7: return str(random.randint(1, 9)) + random.choice('EeDd') + random.choice(['', '-', '+']) + str(random.randint(0, 320))
    if r < 0.75: return random.choice(['PI', 'RHO', 'M', 'm', 'X', '&H1F', '&O17', '&HFFFFFFFF', '1E-05', ' 2.5E+20', '2,5',
                                       '1.234,5', '12.345.678,9', '1.234', '1\u00a0234,5', '3\u00b2', '10\u207b\u00b3', '2\u207d3)',
                                       '1,234.5', '1.234.567', '2,345,678', '10\u00b2\u00b3'])
    if r < 0.8: return str(random.randint(1, 9)) + 'E'
    return str(random.uniform(-1, 1))[:random.randint(3, 12)]
def expr(d=0):
    parts = []
    n = random.randint(1, 5)
    for i in range(n):
        if i: parts.append(random.choice(['+','-','*','/','\\','^','+','-','*','--','+-','#','~',' - ','*-','^-',
                                          '\u00d7','\u00f7',':','\u2212','\u2013','\u00b7','\t+\t']))
        r = random.random()
        if r < 0.15 and d < 4:
            parts.append(random.choice(['', '', '-', '+']) + '(' + expr(d+1) + ')')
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


SPEICHER = ('', ' 12.5', '-3', ' 1E-05')


def formeln_fuer(seed, count):
    random.seed(seed)
    # Lines must stay lines: no formula may hold a line break.
    return [expr().replace('\n', ' ') for _ in range(count)]


def antworten(befehl, mem, formeln):
    """The answer lines of a tervano-calc started by befehl, as bytes."""
    eingabe = ('\n'.join(formeln) + '\n').encode('utf-8')
    return subprocess.run(befehl + ['--memory', mem], input=eingabe,
                          capture_output=True, check=False).stdout.split(b'\n')[:-1]


def vergleiche(calc, anderer, seed, count):
    formeln = formeln_fuer(seed, count)
    fehler = 0
    for mem in SPEICHER:
        a, b = antworten([calc], mem, formeln), antworten(anderer, mem, formeln)
        if len(a) != len(formeln) or len(b) != len(formeln):
            print('line count differs: %d and %d against %d' % (len(a), len(b), len(formeln)))
            return 1
        for f, x, y in zip(formeln, a, b):
            if x != y:
                fehler += 1
                if fehler <= 20:
                    print('formula %r memory %r: %r against %r' % (f, mem, x, y))
    print('%d formulas x %d memories, %d differ' % (len(formeln), len(SPEICHER), fehler))
    return 1 if fehler else 0


def pruefe(calc, seed, count):
    formeln = formeln_fuer(seed, count)
    fehler = 0
    for mem in SPEICHER:
        zeilen = [z.decode('utf-8') for z in antworten([calc], mem, formeln)]
        if len(zeilen) != len(formeln):
            print('line count differs: %d against %d' % (len(zeilen), len(formeln)))
            return 1
        for f, z in zip(formeln, zeilen):
            box, m = berechne(f, mem)
            if z != box + '\t' + m:
                fehler += 1
                if fehler <= 20:
                    print('formula %r memory %r: engine %r, rules %r' % (f, mem, z, box + '\t' + m))
    print('%d formulas x 4 memories, %d differ' % (len(formeln), fehler))
    return 1 if fehler else 0


if __name__ == '__main__':
    args = sys.argv[1:]
    anderer = []
    if '--' in args:
        anderer = args[args.index('--') + 1:]
        args = args[:args.index('--')]
    if len(args) < 2 or args[0] not in ('--check', '--compare') or \
            (args[0] == '--compare') != bool(anderer):
        print(__doc__)
        sys.exit(2)
    seed = int(args[args.index('--seed') + 1]) if '--seed' in args else 1
    count = int(args[args.index("--count") + 1]) if "--count" in args else 10000
    if args[0] == '--compare':
        sys.exit(vergleiche(args[1], anderer, seed, count))
    sys.exit(pruefe(args[1], seed, count))
