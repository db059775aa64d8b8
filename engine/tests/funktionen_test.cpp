// SPDX-License-Identifier: GPL-3.0-or-later
// The table of function codes, and every other place that lists the codes
// held against it: the fuzz dictionary, the reference model, the README and
// both manual pages.
#include "tervano/funktionen.h"
#include "tervano/text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The codes of the table, in its order, as UTF-8 for comparing with the files read below.
std::vector<std::string> codes() {
    std::vector<std::string> aus;
    for (const auto& f : tervano::funktionscodes())
        aus.push_back(tervano::toUtf8(f.code));
    return aus;
}

// Reads a file of the source tree as bytes. A file that cannot be opened fails the test here and
// gives an empty text, so the checks that follow fail with their own messages too.
std::string lies(const std::string& datei) {
    std::ifstream ein(std::string(TERVANO_SOURCE_DIR) + "/" + datei, std::ios::binary);
    EXPECT_TRUE(ein) << datei;
    return {std::istreambuf_iterator<char>(ein), {}};
}

// Every first capture of `muster` in `text`.
std::set<std::string> treffer(const std::string& text, const std::string& muster) {
    std::set<std::string> aus;
    // Multiline lets "^" and "$" match at every line's start and end, so each pattern is anchored
    // to one line of the file.
    const std::regex re(muster, std::regex::multiline);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it)
        aus.insert((*it)[1].str());
    return aus;
}

} // namespace

// The windows list holds 14 of the codes, in its order; SGN is computed but is the only one left
// out of it.
TEST(FunctionCodes, AreTheFifteenInTheOrderOfTheWindowsList) {
    std::vector<std::string> liste;
    std::vector<std::string> nichtInDerListe;
    for (const auto& f : tervano::funktionscodes())
        (f.imFenster ? liste : nichtInDerListe).push_back(tervano::toUtf8(f.code));
    EXPECT_EQ(liste, (std::vector<std::string>{"SIN", "COS", "TAN", "ASN", "ACS", "ATN", "LOG",
                                               "LGN", "EXP", "SQR", "INT", "FRC", "ABS", "FAK"}));
    EXPECT_EQ(nichtInDerListe, std::vector<std::string>{"SGN"});
}

// Both ways: a code has no computation of its own exactly when its precondition is the
// factorial's.
TEST(FunctionCodes, OnlyTheFactorialHasNoComputationOfItsOwn) {
    for (const auto& f : tervano::funktionscodes())
        EXPECT_EQ(f.rechne == nullptr, f.vorbedingung == tervano::Vorbedingung::Fakultaet)
            << tervano::toUtf8(f.code);
}

TEST(FunctionCodes, FuzzDictionaryHasEachAsAWordWithItsBracket) {
    // Each dictionary line must be exactly a quoted code with its open bracket, such as "SIN(".
    // Comparing sets means no code may be missing and no extra code may stand there.
    const auto imWoerterbuch = treffer(lies("engine/fuzz/formel.dict"), R"re(^"([A-Z]{3})\("$)re");
    const auto alle = codes();
    EXPECT_EQ(imWoerterbuch, std::set<std::string>(alle.begin(), alle.end()));
}

TEST(FunctionCodes, ReferenceModelComputesAndGeneratesEach) {
    const std::string modell = lies("engine/tests/referenz.py");
    // The part from "def funktion(" up to the next top-level def. Without a later def, bis is npos
    // and substr takes the rest of the file.
    const auto von = modell.find("def funktion(");
    const auto bis = modell.find("\ndef ", von + 1);
    ASSERT_NE(von, std::string::npos);
    const auto berechnet = treffer(modell.substr(von, bis - von), R"re('([A-Z]{3})')re");
    const auto alle = codes();
    EXPECT_EQ(berechnet, std::set<std::string>(alle.begin(), alle.end()));

    const auto funcs = modell.find("\nfuncs = [");
    ASSERT_NE(funcs, std::string::npos);
    // The one line that starts with "funcs = [", up to its line feed; each code must stand in it
    // in single quotes.
    const std::string zeile = modell.substr(funcs, modell.find('\n', funcs + 1) - funcs);
    for (const auto& c : alle)
        EXPECT_NE(zeile.find("'" + c + "'"), std::string::npos) << c << " is never generated";
}

TEST(FunctionCodes, ReadmeAndManualPagesDescribeEach) {
    const std::string readme = lies("README.md");
    for (const char* seite : {"ui/tervano.1.in", "cli/tervano-calc.1.in"}) {
        // A code counts as described where a line of the page starts with ".B " or ".BR " followed
        // by it.
        const auto genannt = treffer(lies(seite), R"re(^\.BR? ([A-Z]{3})\b)re");
        for (const auto& c : codes())
            EXPECT_TRUE(genannt.count(c)) << c << " is missing from " << seite;
    }
    for (const auto& c : codes())
        EXPECT_NE(readme.find("`" + c + "`"), std::string::npos) << c << " is missing from README";
}
