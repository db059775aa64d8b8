// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation request: what the calculate button does, minus the window.
#include "grenzen.h"
#include "tervano/meldungen.h"
#include "tervano/rechner.h"
#include "tervano/zahlen.h"
#include "tervano/zahltext.h"

namespace tervano {

std::size_t Rechner::maxLaenge() {
    return kMaxLaenge;
}

bool Berechnung::ok() const {
    return meldung == meldung::Ok;
}

Berechnung Rechner::berechne(TextView formel, TextView speicher) {
    Berechnung b;
    Text funk = upper(formel);
    b.letzteFormel = funk;

    const TextView inhalt = trimmed(speicher);
    // Work out the length before putting the memory in, so that a long memory
    // text and many "M" cannot build a huge text first. The typed formula is
    // held to the limit too: it is a text the engine works on, even when an
    // empty memory would shrink it.
    const TextView name = kSpeichername.name;
    std::size_t m = 0;
    for (auto p = funk.find(name); p != Text::npos; p = funk.find(name, p + name.size()))
        ++m;
    const std::size_t laenge = funk.size() - m * name.size() + m * inhalt.size();
    double ergebnis = 0;
    if (funk.size() > kMaxLaenge || laenge > kMaxLaenge) {
        meldung_ = meldung::Ueberlauf;
    } else {
        Ersetze(funk, name, inhalt);
        Parser(funk, meldung_, ergebnis);
    }
    b.meldung = meldung_;
    b.formelbox = b.ok() ? Zahltext(ergebnis) : Text(formel);
    return b;
}

} // namespace tervano
