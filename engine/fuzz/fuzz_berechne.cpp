// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary formula and memory texts to the calculation request and
// checks what it promises: it returns, the message is one of its own, and a
// fault leaves the formula box as typed; and the rule for pasted text on the
// same formula. Input: UTF-8 "formula\nmemory".
#include "tervano/eingabe.h"
#include "tervano/meldungen.h"
#include "tervano/rechner.h"
#include "tervano/zahltext.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool bekannteMeldung(const tervano::Text& m) {
    using namespace tervano::meldung;
    for (auto k : {Ok, UnzulaessigeKlammer, FehlendeOeffnende, FehlendeSchliessende, DivisionDurch0,
                   Ueberlauf, NegativeBasis, NegativeZahl, AsnAcsBereich, FakZuGross, SyntaxError})
        if (m == k) return true;
    return false;
}

void pruefe(bool bedingung) {
    if (!bedingung) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view eingabe(reinterpret_cast<const char*>(data), size);
    const auto nl = eingabe.find('\n');
    const auto formel = tervano::fromUtf8(eingabe.substr(0, nl));
    const auto speicher = tervano::fromUtf8(nl == std::string_view::npos ? std::string_view()
                                                                         : eingabe.substr(nl + 1));

    // The formula box applies the paste rule to its whole text after every
    // change: the rule must leave its own result alone and keep the caret
    // within the text.
    std::size_t stelle = formel.size() / 2;
    const auto eingefuegt = tervano::eingefuegt(formel, stelle);
    pruefe(stelle <= eingefuegt.size());
    pruefe(tervano::eingefuegt(eingefuegt) == eingefuegt);

    tervano::Rechner rechner;
    const auto b = rechner.berechne(formel, speicher);
    pruefe(bekannteMeldung(b.meldung));
    pruefe(b.letzteFormel == tervano::upper(formel));
    if (!b.ok()) {
        pruefe(b.formelbox == formel);
        return 0;
    }
    // A result is number text: blank or "-", then a number that reads back
    // and calculates to itself.
    pruefe(!b.formelbox.empty() && (b.formelbox[0] == u' ' || b.formelbox[0] == u'-'));
    pruefe(std::all_of(b.formelbox.begin() + 1, b.formelbox.end(), [](char16_t c) {
        return (c >= u'0' && c <= u'9') || c == u'.' || c == u'E' || c == u'+' || c == u'-';
    }));
    // Rounded to 15 digits, a result just below the largest real may lie
    // beyond it (" 1.79769313486232E+308"): read again, it is an overflow.
    const auto nochmal = rechner.berechne(b.formelbox, u"");
    if (!tervano::LiesZahl(b.formelbox)) {
        pruefe(nochmal.meldung == tervano::meldung::Ueberlauf);
        return 0;
    }
    pruefe(nochmal.ok() && nochmal.formelbox == b.formelbox);
    return 0;
}
