// SPDX-License-Identifier: GPL-3.0-or-later
// tervano-calc: the calculator's engine for scripts, batch work and the terminal.
//
//   tervano-calc [--raw] [--memory TEXT] [FORMULA | -f FILE | - ...]
//
// Prints, for each formula, the formula box's text after the calculation, a
// TAB and the message. Every formula and the memory first get the input rule,
// as a paste into the formula box would; --raw gives them to the engine as
// they are. Formulas come from the arguments, from files
// and from standard input ("-"), one a line, in the order of the command
// line. Without any, it reads standard input; when standard input and output
// are both a terminal, it offers a prompt, line editing and the session's
// history instead.
#include "lauf.h"
#include "plattform.h"

#include "tervano/eingabe.h"
#include "tervano/text.h"
#include "tervano/zahlen.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

using namespace tervano::cli;

namespace {

constexpr std::string_view kUsage =
    "Aufruf: tervano-calc [--raw] [--memory TEXT] [FORMEL | -f DATEI | - ...]\n"
    "Berechnet jede FORMEL wie die Eingabetaste im Formelfeld und gibt je Formel\n"
    "eine Zeile aus: den Text des Formelfelds danach, einen Tabulator, die Meldung.\n"
    "Jede Formel wird zuvor wie ein eingefügter Text umgesetzt: \",\" wird \".\",\n"
    "\":\" und \"÷\" werden \"/\", \"×\" und \"·\" werden \"*\", \"²\" wird \"^2\",\n"
    "\"1.234,5\" wird \"1234.5\", \"€\" fällt weg, Tabulatoren werden Leerzeichen;\n"
    "was sich so nicht sicher lesen lässt, wird mit dem Grund abgelehnt.\n"
    "Formeln, Dateien und \"-\" kommen in der Reihenfolge des Aufrufs dran; ohne\n"
    "sie wird die Standardeingabe gelesen, an einem Terminal mit\n"
    "Eingabeaufforderung, Zeilenbearbeitung und Verlauf.\n"
    "  -f, --file DATEI  je Zeile der DATEI eine Formel\n"
    "  -                 je Zeile der Standardeingabe eine Formel\n"
    "  --memory TEXT     Inhalt des Speichers (M), leer ohne Angabe\n"
    "  --raw             Formeln und Speicher so, wie das Rechenwerk sie liest\n"
    "  -h, --help        diese Hilfe\n"
    "  --version         Name und Version\n"
    "Eine Formel, die mit \"--\" oder mit \"-\" und nur Buchstaben beginnt (außer\n"
    "Formeln wie -M, -PI, -RHO), steht nach einem \"--\": tervano-calc -- -e.\n"
    "Rückgabe: 0 wenn jede Meldung \"ok\" war, 1 sonst, 2 bei falschem Aufruf,\n"
    "3 bei einem Lese- oder Schreibfehler, auch wenn eine DATEI nicht lesbar ist.\n";

// Name and version come from the build's one record of them.
constexpr std::string_view kVersion = "tervano-calc (" TERVANO_NAME ") " TERVANO_VERSION "\n";

// A usage error: what is wrong and the usage text on standard error.
int falscherAufruf(std::string_view was) {
    melde(was);
    plattform::Fehler egal; // nowhere left to report a failure
    plattform::schreibeAlles(plattform::kFehlerausgabe, kUsage, egal);
    return kFalscherAufruf;
}

// Whether `buchstaben` (ASCII letters) are names the engine knows, one after
// another: the memory M and the constants PI and RHO, in either case. Such a
// word after a "-" is a formula, not an option.
bool ausNamen(std::string_view buchstaben) {
    std::string gross(buchstaben);
    for (char& c : gross)
        c = static_cast<char>(c & ~0x20);
    std::string_view rest = gross;
    // The names are ASCII, so each 16-bit character compares with one byte.
    const auto steht = [&](const tervano::Zahlname& n) {
        return rest.size() >= n.name.size() &&
               std::equal(n.name.begin(), n.name.end(), rest.begin(),
                          [](char16_t a, char b) { return a == static_cast<unsigned char>(b); });
    };
    while (!rest.empty()) {
        const auto name =
            std::find_if(tervano::kZahlnamen.begin(), tervano::kZahlnamen.end(), steht);
        if (name == tervano::kZahlnamen.end()) return false;
        rest.remove_prefix(name->name.size());
    }
    return true;
}

// An argument that looks like an option: "--" and more, or "-" and letters
// only that are no names of the engine. A formula starting with a sign and a
// number, a bracket or a function call is none.
bool wieOption(std::string_view a) {
    if (a.size() < 2 || a[0] != '-') return false;
    if (a[1] == '-') return true;
    const auto buchstabe = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return std::all_of(a.begin() + 1, a.end(), buchstabe) && !ausNamen(a.substr(1));
}

// Where formulas come from, in the order of the command line.
struct Quelle {
    enum Art { kFormel, kDatei, kStandardeingabe } art;
    std::string_view text; // the formula, or the file's name
    int fd = -1;
};

// Opens every file named on the command line before anything is calculated,
// so that a wrong name costs no half-done run. False, with a message, when
// one cannot be read.
bool oeffneDateien(std::vector<Quelle>& quellen) {
    for (Quelle& q : quellen) {
        if (q.art != Quelle::kDatei) continue;
        if (q.text == "-") {
            q.art = Quelle::kStandardeingabe;
            continue;
        }
        const std::string name(q.text);
        plattform::Fehler fehler;
        q.fd = plattform::oeffne(name, fehler);
        if (q.fd < 0) {
            melde(name, fehler.warum);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    plattform::einrichten();

    const std::vector<std::string> argumente = plattform::argumente(argc, argv);
    const auto anzahl = argumente.size();
    std::vector<Quelle> quellen;
    std::string_view speicher;
    bool nurFormeln = false;
    bool roh = false;
    for (std::size_t i = 0; i < anzahl; ++i) {
        const std::string_view a = argumente[i];
        if (nurFormeln) {
            quellen.push_back({Quelle::kFormel, a});
        } else if (a == "--help" || a == "-h" || a == "--version") {
            Ausgabe aus;
            return aus.text(a == "--version" ? kVersion : kUsage) && aus.flush()
                       ? kAllesOk
                       : kEinAusgabefehler;
        } else if (a == "--memory") {
            if (i + 1 >= anzahl) return falscherAufruf("--memory braucht einen TEXT");
            speicher = argumente[++i];
        } else if (a.starts_with("--memory=")) {
            speicher = a.substr(9);
        } else if (a == "--raw") {
            roh = true;
        } else if (a == "-f" || a == "--file") {
            if (i + 1 >= anzahl || argumente[i + 1].empty())
                return falscherAufruf(std::string(a).append(" braucht eine DATEI"));
            quellen.push_back({Quelle::kDatei, argumente[++i]});
        } else if (a.starts_with("--file=")) {
            if (a.size() == 7) return falscherAufruf("--file braucht eine DATEI");
            quellen.push_back({Quelle::kDatei, a.substr(7)});
        } else if (a == "--") {
            nurFormeln = true;
        } else if (a == "-") {
            quellen.push_back({Quelle::kStandardeingabe, {}});
        } else if (wieOption(a)) {
            return falscherAufruf(std::string("unbekannte Option ")
                                      .append(a)
                                      .append(" (eine Formel, die so beginnt, steht nach \"--\")"));
        } else {
            quellen.push_back({Quelle::kFormel, a});
        }
    }

    // The memory box takes text under the same rule as the formula box.
    tervano::Text speicherText = tervano::fromUtf8(speicher);
    if (!roh) {
        auto e = tervano::einfuegen(speicherText);
        if (e.ablehnung) return falscherAufruf("--memory: " + tervano::toUtf8(*e.ablehnung));
        speicherText = std::move(e.text);
    }
    Lauf lauf(std::move(speicherText), roh);
    if (quellen.empty()) {
        if (plattform::terminal(plattform::kEingabe) && plattform::terminal(plattform::kAusgabe))
            return lauf.sitzung();
        quellen.push_back({Quelle::kStandardeingabe, {}});
    }
    if (!oeffneDateien(quellen)) return kEinAusgabefehler;
    for (const Quelle& q : quellen) {
        const bool weiter = q.art == Quelle::kFormel  ? lauf.rechneArgument(q.text)
                            : q.art == Quelle::kDatei ? lauf.rechneStrom(q.fd, q.text)
                                                      : lauf.rechneStrom(plattform::kEingabe, {});
        if (!weiter) break;
    }
    return lauf.status();
}
