// SPDX-License-Identifier: GPL-3.0-or-later
// Names for the cases of parameterised tests, made from the case's own text.
//
// GoogleTest allows only letters, digits and "_" in a name, so every other
// character is spelt as a short word between underscores: "2*(3+4)" becomes
// "2_times_open_3_plus_4_close", " .5" becomes "blank_point_5", "û" its code
// point "u00FB", the empty text "empty". A run of 20 or more of one character
// is written once with its count ("M_x32767"), and a name that is still very
// long keeps its start and the text's length ("..._etc_len500").
#pragma once

#include "tervano/text.h"
#include "tervano/zahlen.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace testname {

// The word for a character that may not stand in a name.
inline std::string wort(char16_t c) {
    switch (c) {
    case u'+':
        return "plus";
    case u'-':
        return "minus";
    case u'*':
        return "times";
    case u'/':
        return "over";
    case u'\\':
        return "intdiv";
    case u'^':
        return "pow";
    case u'(':
        return "open";
    case u')':
        return "close";
    case u'.':
        return "point";
    case u',':
        return "comma";
    case u' ':
        return "blank";
    case u'\t':
        return "tab";
    case u'\n':
        return "lf";
    case u'#':
        return "hash";
    case u'~':
        return "tilde";
    case u'&':
        return "amp";
    case u'<':
        return "lt";
    case u'>':
        return "gt";
    case u'=':
        return "eq";
    case u'_':
        return "underscore";
    default: {
        const char* ziffern = "0123456789ABCDEF";
        std::string s = "u";
        for (int stelle = 12; stelle >= 0; stelle -= 4)
            s.push_back(ziffern[(c >> stelle) & 0xF]);
        return s;
    }
    }
}

inline bool erlaubt(char16_t c) {
    return tervano::istZiffer(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// `text` spelt as a test name, as described at the top.
inline std::string lesbar(tervano::TextView text) {
    if (text.empty()) return "empty";
    constexpr std::size_t kLauf = 20;
    std::vector<std::string> teile; // joined by "_"
    bool inWort = false;            // the last part is letters and digits still growing
    for (std::size_t i = 0; i < text.size();) {
        const char16_t c = text[i];
        std::size_t n = 1;
        while (i + n < text.size() && text[i + n] == c)
            ++n;
        if (n >= kLauf) {
            teile.push_back((erlaubt(c) ? std::string(1, static_cast<char>(c)) : wort(c)) + "_x" +
                            std::to_string(n));
            inWort = false;
            i += n;
        } else if (erlaubt(c)) {
            if (!inWort) teile.emplace_back();
            teile.back().push_back(static_cast<char>(c));
            inWort = true;
            ++i;
        } else {
            teile.push_back(wort(c));
            inWort = false;
            ++i;
        }
    }
    std::string name;
    for (const auto& t : teile)
        name += (name.empty() ? "" : "_") + t;
    constexpr std::size_t kMax = 100;
    if (name.size() > kMax) {
        name.resize(kMax - 20);
        while (name.back() == '_')
            name.pop_back();
        name += "_etc_len" + std::to_string(text.size());
    }
    return name;
}

inline std::string lesbar(std::string_view ascii) {
    return lesbar(tervano::fromUtf8(ascii));
}

// A real as its shortest decimal text, spelt: -2.5 becomes "minus_2_point_5".
inline std::string lesbar(double x) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, x);
    return lesbar(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

// Gives each case of one instantiation a name of its own: a name some other
// case already has gets "_2", "_3", ... The same index always gets the same
// name, however often it is asked for.
class Eindeutig {
  public:
    std::string operator()(std::size_t index, std::string name) {
        if (const auto it = vergeben_.find(index); it != vergeben_.end()) return it->second;
        std::string n = name;
        for (int k = 2; !namen_.insert(n).second; ++k)
            n = name + "_" + std::to_string(k);
        return vergeben_[index] = n;
    }

  private:
    std::map<std::size_t, std::string> vergeben_;
    std::set<std::string> namen_;
};

// The name generator for INSTANTIATE_TEST_SUITE_P: `text(param)` gives the
// case's name (spelt with lesbar), which is then made unique. GoogleTest may
// build the generator anew for every name, so the names given so far live in
// a static of the generator's type; pass a lambda written at the
// instantiation itself, which gives every instantiation a type of its own.
template <typename F> auto nach(F text) {
    return [text](const auto& info) {
        static Eindeutig namen;
        return namen(info.index, text(info.param));
    };
}

// A text for the printers of the cases: quoted, with escapes, on one line.
inline std::string zeige(tervano::TextView t) {
    return testing::PrintToString(tervano::Text(t));
}

} // namespace testname
