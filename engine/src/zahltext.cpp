// SPDX-License-Identifier: GPL-3.0-or-later
#include "tervano/zahltext.h"
#include "tervano/zahlen.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace tervano {

namespace {

// The decimal digits of |x| rounded to 15 significant digits, trailing zeros
// dropped, and the decimal exponent of the first digit.
int fuenfzehnStellen(double x, char (&ziffern)[17], int& exp) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    int n = 0;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (*p != '.') ziffern[n++] = *p;
    exp = 0;
    std::from_chars(p + (p[1] == '+' ? 2 : 1), r.ptr, exp);
    while (n > 1 && ziffern[n - 1] == '0')
        --n;
    return n;
}

} // namespace

void appendZahltext(Text& out, double x) {
    // No caller hands over a value beyond the range of a real: the evaluator
    // gives "Überlauf" for an operation's value and for an empty formula's
    // register that is not finite, the function evaluator "Syntax Error" for
    // a function's value, and the reader gives finite values only (or an
    // overflow). The test after the assertion only keeps a wrong call in a
    // release build from running past the digits' buffer.
    assert(std::isfinite(x));
    if (!std::isfinite(x)) x = 0;
    char ziffern[17];
    int exp = 0;
    const int n = fuenfzehnStellen(std::fabs(x), ziffern, exp);

    char16_t text[32];
    int len = 0;
    auto schreibe = [&](char c) { text[len++] = static_cast<char16_t>(c); };
    const bool null = (n == 1 && ziffern[0] == '0');
    schreibe((x < 0 && !null) ? '-' : ' ');
    auto ziffer = [&](int i) { return i < n ? ziffern[i] : '0'; };
    if (null) {
        schreibe('0');
    } else if (exp < -4 || exp >= 15) {
        schreibe(ziffern[0]);
        if (n > 1) schreibe('.');
        for (int i = 1; i < n; ++i)
            schreibe(ziffern[i]);
        schreibe('E');
        schreibe(exp < 0 ? '-' : '+');
        const int a = std::abs(exp);
        if (a >= 100) schreibe(static_cast<char>('0' + a / 100));
        schreibe(static_cast<char>('0' + a / 10 % 10));
        schreibe(static_cast<char>('0' + a % 10));
    } else if (exp >= 0) {
        for (int i = 0; i <= exp; ++i)
            schreibe(ziffer(i));
        if (n > exp + 1) schreibe('.');
        for (int i = exp + 1; i < n; ++i)
            schreibe(ziffern[i]);
    } else {
        schreibe('.');
        for (int i = 0; i < -exp - 1; ++i)
            schreibe('0');
        for (int i = 0; i < n; ++i)
            schreibe(ziffern[i]);
    }
    out.append(text, static_cast<std::size_t>(len));
}

Text Zahltext(double x) {
    Text t;
    appendZahltext(t, x);
    return t;
}

namespace {

// Walks a text the way the reader sees it: blanks, tabs and line feeds do
// not exist for it.
class Leser {
  public:
    explicit Leser(TextView s) : s_(s) { ueberspringe(); }
    bool ende() const { return i_ >= s_.size(); }
    char16_t zeichen() const { return ende() ? u'\0' : s_[i_]; }
    void weiter() {
        ++i_;
        ueberspringe();
    }
    std::size_t stelle() const { return i_; }
    // The character after the current one, blanks skipped.
    char16_t danach() const {
        Leser l = *this;
        l.weiter();
        return l.zeichen();
    }

  private:
    void ueberspringe() {
        while (i_ < s_.size() && istZwischenraum(s_[i_]))
            ++i_;
    }
    TextView s_;
    std::size_t i_ = 0;
};

int ziffernwert(char16_t c, int basis) {
    int v = 99;
    if (istZiffer(c))
        v = c - u'0';
    else if (c >= u'A' && c <= u'F')
        v = c - u'A' + 10;
    else if (c >= u'a' && c <= u'f')
        v = c - u'a' + 10;
    return v < basis ? v : -1;
}

// "&H" and "&O": a non-negative integer of at most 32 bits.
std::optional<double> liesGanzzahl(Leser& l, int basis) {
    std::uint64_t wert = 0;
    for (int d; (d = ziffernwert(l.zeichen(), basis)) >= 0; l.weiter()) {
        wert = wert * static_cast<unsigned>(basis) + static_cast<unsigned>(d);
        if (wert > 0xFFFFFFFFu) return std::nullopt;
    }
    return static_cast<double>(wert);
}

// A small buffer that only goes to the heap for very long numbers. A number
// text of 15 digits with its point is already too long for std::string's
// own short buffer, and a heap block for every operand read costs time.
class Puffer {
  public:
    void push(char c) {
        if (n_ < sizeof fest_)
            fest_[n_] = c;
        else {
            if (n_ == sizeof fest_) lang_.assign(fest_, n_);
            lang_.push_back(c);
        }
        ++n_;
    }
    const char* data() const { return n_ <= sizeof fest_ ? fest_ : lang_.data(); }
    std::size_t size() const { return n_; }

  private:
    char fest_[64];
    std::size_t n_ = 0;
    std::string lang_;
};

} // namespace

std::optional<double> LiesZahl(TextView s) {
    Leser l(s);
    if (l.zeichen() == u'&') {
        const char16_t art = l.danach();
        if (art == u'H' || art == u'h' || art == u'O' || art == u'o') {
            l.weiter();
            l.weiter();
            return liesGanzzahl(l, (art == u'H' || art == u'h') ? 16 : 8);
        }
    }
    // A run of signs counts as the sign pairs fold: an odd number of "-" is negative.
    bool negativ = false;
    for (; l.zeichen() == u'+' || l.zeichen() == u'-'; l.weiter())
        if (l.zeichen() == u'-') negativ = !negativ;

    const Zahlumfang zahl = zahlumfang(s, l.stelle(), Zwischenraum::Ueberlesen);
    if (!zahl.zahl()) return 0.0;

    // The number's characters without the blanks between them, as
    // std::from_chars reads them.
    Puffer p;
    bool punkt = false;
    // Where the leading non-zero digit stands, to tell a too large number
    // from a too small one when the real cannot hold it.
    long long ganzeStellen = 0; // integer digits from the first non-zero one
    long long nullenNachPunkt = 0;
    bool nichtNull = false;
    for (std::size_t i = zahl.anfang; i < zahl.mantisse; ++i) {
        const char16_t c = s[i];
        if (istZiffer(c)) {
            nichtNull = nichtNull || c != u'0';
            if (!punkt && nichtNull) ++ganzeStellen;
            if (punkt && !nichtNull) ++nullenNachPunkt;
            p.push(static_cast<char>(c));
        } else if (c == u'.') {
            punkt = true;
            p.push('.');
        }
    }

    // An exponent letter without digits is the exponent 0.
    long long exponent = 0;
    if (zahl.exponentMitZiffern()) {
        const bool expNegativ =
            s.substr(zahl.exponent, zahl.ziffern - zahl.exponent).find(u'-') != TextView::npos;
        p.push('e');
        if (expNegativ) p.push('-');
        for (std::size_t i = zahl.ziffern; i < zahl.ende; ++i) {
            if (!istZiffer(s[i])) continue;
            p.push(static_cast<char>(s[i]));
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (s[i] - u'0');
        }
        if (expNegativ) exponent = -exponent;
    }

    double wert = 0;
    const auto r = std::from_chars(p.data(), p.data() + p.size(), wert);
    if (r.ec == std::errc::result_out_of_range) {
        const long long ort = exponent + (ganzeStellen > 0 ? ganzeStellen : -nullenNachPunkt);
        if (ort > 0) return std::nullopt; // beyond the largest real
        wert = 0;                         // below the smallest one
    } else if (r.ec != std::errc{}) {
        wert = 0;
    }
    return negativ ? -wert : wert;
}

namespace {
template <typename T> std::optional<T> runde(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    double f = std::floor(x);
    const double rest = x - f;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(f, 2.0) != 0.0)) f += 1.0;
    if (f < static_cast<double>(std::numeric_limits<T>::min()) ||
        f > static_cast<double>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(f);
}
} // namespace

std::optional<std::int16_t> rundeInt16(double x) {
    return runde<std::int16_t>(x);
}
std::optional<std::int32_t> rundeInt32(double x) {
    return runde<std::int32_t>(x);
}

} // namespace tervano
