// SPDX-License-Identifier: GPL-3.0-or-later
// One run of tervano-calc: the answers to the formulas, in blocks on standard
// output, and the exit status. Shared by main.cpp and the terminal sessions of
// both systems.
#pragma once

#include "plattform.h"

#include "tervano/eingabe.h"
#include "tervano/meldungen.h"
#include "tervano/rechner.h"
#include "tervano/text.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace tervano::cli {

enum Status { kAllesOk = 0, kEinFehler = 1, kFalscherAufruf = 2, kEinAusgabefehler = 3 };

// The CLI's own message for a line that is no text the engine could be given.
inline constexpr std::string_view kUngueltig = "Ungültiges UTF-8";
inline constexpr std::size_t kBlock = 1 << 16;

inline void melde(std::string_view was, int fehler = 0) {
    std::string text = "tervano-calc: ";
    text += was;
    if (fehler) {
        text += ": ";
        text += std::strerror(fehler);
    }
    text += '\n';
    plattform::schreibeAlles(plattform::kFehlerausgabe, text); // nowhere left to report a failure
}

// Standard output in blocks. After the first failed write nothing more is
// written and every call answers false.
class Ausgabe {
  public:
    Ausgabe() { puffer_.reserve(kBlock + 256); }
    ~Ausgabe() { flush(); }
    Ausgabe(const Ausgabe&) = delete;
    Ausgabe& operator=(const Ausgabe&) = delete;

    bool text(std::string_view t) {
        puffer_ += t;
        return puffer_.size() < kBlock ? !fehler_ : flush();
    }
    // One answer: the formula box's text, a TAB, the message. A long box text
    // goes out as it is rather than through a copy in the block.
    bool zeile(std::string_view box, std::string_view meldung) {
        if (box.size() >= kBlock) {
            if (!flush() || !schreibe(box)) return false;
        } else {
            puffer_ += box;
        }
        puffer_ += '\t';
        puffer_ += meldung;
        return text("\n");
    }
    bool flush() {
        const bool ok = puffer_.empty() ? !fehler_ : schreibe(puffer_);
        puffer_.clear();
        return ok;
    }
    bool fehlgeschlagen() const { return fehler_; }

  private:
    bool schreibe(std::string_view daten) {
        if (fehler_) return false;
        if (plattform::schreibeAlles(plattform::kAusgabe, daten)) return true;
        fehler_ = true;
        // A reader that has gone away is no fault worth a message: other
        // filters end just as quietly (when SIGPIPE has not ended us first).
        if (errno != EPIPE) melde("Fehler beim Schreiben", errno);
        return false;
    }

    std::string puffer_;
    bool fehler_ = false;
};

inline std::string_view ohneCr(std::string_view zeile) {
    if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
    return zeile;
}

// One run: the engine, the memory text, the answers and whether all were ok.
class Lauf {
  public:
    // `speicher` is the memory's text as the engine reads it. With `roh` the
    // formulas are too; otherwise each passes the input rule first, as a
    // paste into the formula box does.
    Lauf(tervano::Text speicher, bool roh)
        : speicher_(std::move(speicher)), roh_(roh),
          ueberlauf_(tervano::toUtf8(tervano::meldung::Ueberlauf)) {}

    // Answers one line; false once the output has failed. A line that a
    // paste into the formula box would refuse is answered with the line as
    // given and why.
    bool rechne(std::string_view zeile) {
        const auto laenge = tervano::utf16Laenge(zeile);
        if (!laenge) {
            // No formula is guessed from broken bytes; the line goes back as read.
            alleOk_ = false;
            return aus_.zeile(zeile, kUngueltig);
        }
        // The rule drops at most one character in four (the point before
        // three digits), so a line twice as long as the longest formula is
        // "Überlauf" for certain, whatever the memory holds. Such a line is
        // converted piece by piece: a line of any length costs little more
        // than its own size.
        if (*laenge > 2 * tervano::Rechner::maxLaenge()) return zuLang(zeile);
        auto formel = tervano::fromUtf8(zeile);
        if (!roh_) {
            auto e = tervano::einfuegen(formel);
            if (e.ablehnung) {
                alleOk_ = false;
                return aus_.zeile(zeile, tervano::toUtf8(*e.ablehnung));
            }
            formel = std::move(e.text);
        }
        const auto b = rechner_.berechne(formel, speicher_);
        alleOk_ = alleOk_ && b.ok();
        return aus_.zeile(tervano::toUtf8(b.formelbox), tervano::toUtf8(b.meldung));
    }
    // The text of an argument, split into lines as standard input would be:
    // a final line feed ends the last line, an empty argument is one empty line.
    bool rechneArgument(std::string_view text) {
        do {
            const auto lf = text.find('\n');
            if (!rechne(ohneCr(text.substr(0, lf)))) return false;
            text.remove_prefix(lf == text.npos ? text.size() : lf + 1);
        } while (!text.empty());
        return true;
    }
    bool flush() { return aus_.flush(); }
    Ausgabe& ausgabe() { return aus_; }
    // Input could not be read: whatever comes after it is left undone.
    void lesefehler() { lesefehler_ = true; }
    int status() {
        aus_.flush();
        if (aus_.fehlgeschlagen() || lesefehler_) return kEinAusgabefehler;
        return alleOk_ ? kAllesOk : kEinFehler;
    }

  private:
    // The formula box's text for a formula too long to calculate, and
    // "Überlauf"; or the line and why a paste would be refused. The rule
    // goes piece by piece, so a line of any length costs little more than
    // its own size.
    bool zuLang(std::string_view zeile) {
        alleOk_ = false;
        if (roh_) return aus_.zeile(zeile, ueberlauf_);
        for (std::string_view rest = zeile; !rest.empty();) {
            const auto n = tervano::schnitt(rest, kBlock);
            if (auto grund = tervano::ablehnung(tervano::fromUtf8(rest.substr(0, n))))
                return aus_.zeile(zeile, tervano::toUtf8(*grund));
            rest.remove_prefix(n);
        }
        while (!zeile.empty()) {
            const auto n = tervano::schnitt(zeile, kBlock);
            const auto stueck = tervano::eingabeRegel(tervano::fromUtf8(zeile.substr(0, n)));
            if (!aus_.text(tervano::toUtf8(stueck))) return false;
            zeile.remove_prefix(n);
        }
        return aus_.text("\t") && aus_.text(ueberlauf_) && aus_.text("\n");
    }

    tervano::Rechner rechner_;
    const tervano::Text speicher_;
    const bool roh_;
    const std::string ueberlauf_;
    Ausgabe aus_;
    bool alleOk_ = true;
    bool lesefehler_ = false;
};

} // namespace tervano::cli
