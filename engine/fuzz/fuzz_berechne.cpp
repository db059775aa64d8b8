// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary formula and memory texts to the calculation request and
// checks what it promises: it returns, the message is one of its own, and a
// fault leaves the formula box as typed; and the input rule on the same
// formula, typed and pasted. Input: UTF-8 "formula\nmemory".
#include "getippt.h"
#include "tervano/eingabe.h"
#include "tervano/meldungen.h"
#include "tervano/rechner.h"
#include "tervano/zahlen.h"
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

// Typing costs a pass of the rule per key; beyond this length it would take
// most of the fuzzer's time from the rest.
constexpr std::size_t kTippenBis = 512;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view eingabe(reinterpret_cast<const char*>(data), size);
    const auto nl = eingabe.find('\n');
    const auto formel = tervano::fromUtf8(eingabe.substr(0, nl));
    const auto speicher = tervano::fromUtf8(nl == std::string_view::npos ? std::string_view()
                                                                         : eingabe.substr(nl + 1));

    // The formula box applies the rule to its whole text after every change:
    // the rule must keep the caret within the text and leave its own result
    // alone.
    std::size_t stelle = formel.size() / 2;
    const auto regel = tervano::eingabeRegel(formel, stelle);
    pruefe(stelle <= regel.size());
    pruefe(tervano::eingabeRegel(regel) == regel);
    stelle = formel.size() / 2;
    const auto offen = tervano::eingabeRegel(formel, stelle, stelle);
    pruefe(stelle <= offen.size());

    // A paste the rule reads for certain: what typing gives, and nothing in it
    // that a refusal would name.
    const auto einfuegung = tervano::einfuegen(formel);
    pruefe(einfuegung.text == regel);
    if (!einfuegung.ablehnung) {
        pruefe(!tervano::ablehnung(einfuegung.text));
        if (formel.size() <= kTippenBis) pruefe(tervano::test::getippt(formel) == einfuegung.text);
    }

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
        return tervano::istZiffer(c) || c == u'.' || c == u'E' || c == u'+' || c == u'-';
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
