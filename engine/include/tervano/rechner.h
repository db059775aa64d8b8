// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator engine: the evaluator `Parser`, the function evaluator
// `Funktion` and the calculation request, apart from any window.
#pragma once

#include "tervano/text.h"

#include <cstddef>
#include <cstdint>

namespace tervano {

// What one calculation request gives back to the window.
struct Berechnung {
    Text letzteFormel; // the formula as typed, upper-cased, "M" still in it
    Text meldung;      // "ok" or the fault
    Text formelbox;    // the new text of the formula box: the result on "ok",
                       // otherwise the formula exactly as typed
    bool ok() const;
};

// A Rechner belongs to one thread at a time: its calls write the message,
// factorial product and scratch texts it keeps, so one shared between threads
// needs a lock around each call. Separate Rechner objects share nothing and
// may run side by side.
class Rechner {
  public:
    // The calculation request: formula box text and memory box text in.
    Berechnung berechne(TextView formel, TextView speicher);

    // The longest formula, in 16-bit characters, that a request calculates: a
    // longer one gives "Überlauf" whatever the memory holds.
    static std::size_t maxLaenge();

    // Evaluates `Funk` in place; answers through `Meldung` and `Ergebnis`.
    // An empty formula gives `Ergebnis` as it came, or "Überlauf" when that
    // is no finite value.
    void Parser(Text& Funk, Text& Meldung, double& Ergebnis);

    // One of the fifteen function codes applied to `Wert`; `Fehler` is 1 when
    // the call ended with a message, `Bekannt` false for an unknown code.
    void Funktion(TextView Name, double& Wert, Text& Meldung, std::int16_t& Fehler, bool& Bekannt);

    // The latest message (the window's message string).
    const Text& meldung() const { return meldung_; }

  private:
    Text meldung_;
    double fakProdukt_ = 1.0;
    // Scratch texts reused between calls so a calculation allocates little.
    Text puffer_[3];
};

} // namespace tervano
