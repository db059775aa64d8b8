// SPDX-License-Identifier: GPL-3.0-or-later
// One run of tervano-calc: the answers to the formulas, in blocks on standard
// output, and the exit status. Its one loop reads lines from any source (a
// file, a pipe, the terminal) and answers them.
#pragma once

#include "plattform.h"

#include "tervano/rechner.h"
#include "tervano/text.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tervano::cli {

enum Status { kAllesOk = 0, kEinFehler = 1, kFalscherAufruf = 2, kEinAusgabefehler = 3 };

// "tervano-calc: WAS: WARUM" on standard error; without WARUM when empty.
void melde(std::string_view was, std::string_view warum = {});

// Standard output in blocks. After the first failed write nothing more is
// written and every call answers false.
class Ausgabe {
  public:
    Ausgabe();
    ~Ausgabe();
    Ausgabe(const Ausgabe&) = delete;
    Ausgabe& operator=(const Ausgabe&) = delete;

    bool text(std::string_view t);
    // One answer: the formula box's text, a TAB, the message.
    bool zeile(std::string_view box, std::string_view meldung);
    bool flush();
    bool fehlgeschlagen() const { return fehler_; }

  private:
    bool schreibe(std::string_view daten);

    std::string puffer_;
    bool fehler_ = false;
};

// One run: the engine, the memory text, the answers and whether all were ok.
class Lauf {
  public:
    // `speicher` is the memory's text as the engine reads it. With `roh` the
    // formulas are too; otherwise each passes the input rule first, as a
    // paste into the formula box does.
    Lauf(tervano::Text speicher, bool roh);

    // Answers one line; false once the output has failed.
    bool rechne(std::string_view zeile);
    // The text of an argument, split into lines as standard input would be:
    // a final line feed ends the last line, an empty argument is one empty line.
    bool rechneArgument(std::string_view text);
    // Every line of `quelle`, named `name` in messages (standard input or the
    // terminal when empty); false when the run must stop.
    bool rechneAlle(plattform::Zeilenquelle& quelle, std::string_view name);
    // Every line of the file or stream `fd`.
    bool rechneStrom(int fd, std::string_view name);
    // A session at the terminal, until the end of its input; the exit status.
    int sitzung();

    int status();

  private:
    bool zuLang(std::string_view zeile);
    bool lesefehler(std::string_view was, std::string_view name, std::string_view warum);

    tervano::Rechner rechner_;
    const tervano::Text speicher_;
    const bool roh_;
    const std::string ueberlauf_;
    Ausgabe aus_;
    bool alleOk_ = true;
    bool lesefehler_ = false;
};

} // namespace tervano::cli
