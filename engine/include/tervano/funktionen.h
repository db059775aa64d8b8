// SPDX-License-Identifier: GPL-3.0-or-later
// The function codes of the formula language, one table for the engine and
// the window.
#pragma once

#include <span>
#include <string_view>

namespace tervano {

// What an argument must satisfy before a code computes it.
enum class Vorbedingung {
    Keine,
    NichtNegativ, // "SQR/LOG/LGN aus negativer Zahl" below 0
    Betrag1,      // "ASN/ACS aus Zahl > 1 " beyond -1 to 1
    Fakultaet,    // the Rechner computes it, with its own messages
};

struct Funktionscode {
    std::u16string_view code;   // three capital letters
    bool imFenster;             // the window's function list offers it as "CODE( )"
    Vorbedingung vorbedingung;  //
    double (*rechne)(double x); // for an argument that meets the condition;
                                // nullptr for the factorial
};

// Every code, in the order of the window's function list.
//
// A new code is one row of this table. The window's list follows it; tests
// compare the fuzz dictionary, the reference model, the README and both
// manual pages with it. No code may contain a name of kZahlnamen ("M", "PI",
// "RHO"): the memory and the constants are put in before the evaluator looks
// for codes, so such a code could never be called (the table's definition
// checks this).
std::span<const Funktionscode> funktionscodes();

} // namespace tervano
