// SPDX-License-Identifier: GPL-3.0-or-later
// One run of tervano-calc and its one loop, the same on every system: lines
// come from a source (a file or pipe read in blocks here, the terminal from
// plattform_*.cpp), answers go to standard output.
#include "lauf.h"

#include "tervano/eingabe.h"
#include "tervano/meldungen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace tervano::cli {
namespace {

// The CLI's own message for a line that is no text the engine could be given.
constexpr std::string_view kUngueltig = "Ungültiges UTF-8";
constexpr std::size_t kBlock = 1 << 16;
constexpr std::string_view kPrompt = "> ";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view ohneCr(std::string_view zeile) {
    if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
    return zeile;
}

// The block that input is read into. It grows with realloc, which for large
// blocks moves the pages instead of copying them, so a line of any length
// costs little more than its own size.
class Block {
  public:
    Block() = default;
    ~Block() { std::free(daten_); }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    bool groesse(std::size_t n) {
        void* neu = std::realloc(daten_, n);
        if (!neu) return false;
        daten_ = static_cast<char*>(neu);
        groesse_ = n;
        return true;
    }
    char* daten() { return daten_; }
    const char* daten() const { return daten_; }
    std::size_t groesse() const { return groesse_; }

  private:
    char* daten_ = nullptr;
    std::size_t groesse_ = 0;
};

// One formula a line from a file or a pipe, read in blocks. A line feed ends
// a line; files saved on Windows often begin with a byte order mark, which
// is no part of the first formula.
class Strom final : public plattform::Zeilenquelle {
  public:
    explicit Strom(int fd) : fd_(fd) {}

    // A complete line in the block, or the end, is there without a read.
    bool bereit() const override {
        return eingabeEnde_ ||
               (bomGeprueft_ && std::memchr(block_.daten() + gesucht_, '\n', ende_ - gesucht_));
    }

    plattform::Gelesen lies(std::string_view& zeile, plattform::Fehler& fehler) override {
        using plattform::Gelesen;
        if (!block_.daten() && !block_.groesse(kBlock)) {
            fehler = {plattform::keinSpeicher(), "kein Speicher für die Eingabe"};
            return Gelesen::kFehler;
        }
        for (;;) {
            if (!bomGeprueft_) {
                const std::string_view da(block_.daten(), std::min(ende_, kBom.size()));
                if (da == kBom) {
                    anfang_ = gesucht_ = kBom.size();
                    bomGeprueft_ = true;
                } else {
                    bomGeprueft_ = !kBom.starts_with(da) || eingabeEnde_;
                }
            }
            if (bomGeprueft_) {
                const auto* lf = static_cast<const char*>(
                    std::memchr(block_.daten() + gesucht_, '\n', ende_ - gesucht_));
                if (lf) {
                    const auto bis = static_cast<std::size_t>(lf - block_.daten());
                    zeile = {block_.daten() + anfang_, bis - anfang_};
                    anfang_ = gesucht_ = bis + 1;
                    return Gelesen::kZeile;
                }
                gesucht_ = ende_;
            }
            if (eingabeEnde_) {
                zeile = {block_.daten() + anfang_, ende_ - anfang_};
                anfang_ = ende_;
                return Gelesen::kEnde;
            }

            // The unanswered rest moves to the front; a line that fills the
            // whole block makes it grow, and the block shrinks again after
            // such a line.
            if (anfang_ > 0) {
                std::memmove(block_.daten(), block_.daten() + anfang_, ende_ - anfang_);
                ende_ -= anfang_;
                gesucht_ -= anfang_;
                anfang_ = 0;
            }
            if (block_.groesse() > kBlock && ende_ < kBlock / 2) block_.groesse(kBlock);
            if (ende_ == block_.groesse() && !block_.groesse(2 * block_.groesse())) {
                fehler = {plattform::keinSpeicher(), "kein Speicher für eine Zeile dieser Länge"};
                return Gelesen::kFehler;
            }
            const auto n =
                plattform::lies(fd_, block_.daten() + ende_, block_.groesse() - ende_, fehler);
            if (n < 0) return Gelesen::kFehler;
            if (n == 0)
                eingabeEnde_ = true;
            else
                ende_ += static_cast<std::size_t>(n);
        }
    }

  private:
    const int fd_;
    Block block_;
    std::size_t anfang_ = 0;  // of the first line not yet handed out
    std::size_t gesucht_ = 0; // up to here the line has no line feed
    std::size_t ende_ = 0;    // of what has been read
    bool bomGeprueft_ = false;
    bool eingabeEnde_ = false;
};

} // namespace

void melde(std::string_view was, std::string_view warum) {
    std::string text = "tervano-calc: ";
    text += was;
    if (!warum.empty()) {
        text += ": ";
        text += warum;
    }
    text += '\n';
    plattform::Fehler egal; // nowhere left to report a failure
    plattform::schreibeAlles(plattform::kFehlerausgabe, text, egal);
}

Ausgabe::Ausgabe() {
    puffer_.reserve(kBlock + 256);
}

Ausgabe::~Ausgabe() {
    flush();
}

bool Ausgabe::text(std::string_view t) {
    puffer_ += t;
    return puffer_.size() < kBlock ? !fehler_ : flush();
}

// A long box text goes out as it is rather than through a copy in the block.
bool Ausgabe::zeile(std::string_view box, std::string_view meldung) {
    if (box.size() >= kBlock) {
        if (!flush() || !schreibe(box)) return false;
    } else {
        puffer_ += box;
    }
    puffer_ += '\t';
    puffer_ += meldung;
    return text("\n");
}

bool Ausgabe::flush() {
    const bool ok = puffer_.empty() ? !fehler_ : schreibe(puffer_);
    puffer_.clear();
    return ok;
}

bool Ausgabe::schreibe(std::string_view daten) {
    if (fehler_) return false;
    plattform::Fehler fehler;
    if (plattform::schreibeAlles(plattform::kAusgabe, daten, fehler)) return true;
    fehler_ = true;
    // A reader that has gone away is no fault worth a message: other
    // filters end just as quietly (when SIGPIPE has not ended us first).
    if (!fehler.leserFort) melde("Fehler beim Schreiben", fehler.warum);
    return false;
}

Lauf::Lauf(tervano::Text speicher, bool roh)
    : speicher_(std::move(speicher)), roh_(roh),
      ueberlauf_(tervano::toUtf8(tervano::meldung::Ueberlauf)) {}

// A line that a paste into the formula box would refuse is answered with the
// line as given and why.
bool Lauf::rechne(std::string_view zeile) {
    const auto laenge = tervano::utf16Laenge(zeile);
    if (!laenge) {
        // No formula is guessed from broken bytes; the line goes back as read.
        alleOk_ = false;
        return aus_.zeile(zeile, kUngueltig);
    }
    // The rule drops at most one character in four (the point before three
    // digits), so a line twice as long as the longest formula is "Überlauf"
    // for certain, whatever the memory holds. Such a line is converted piece
    // by piece: a line of any length costs little more than its own size.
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

bool Lauf::rechneArgument(std::string_view text) {
    do {
        const auto lf = text.find('\n');
        if (!rechne(ohneCr(text.substr(0, lf)))) return false;
        text.remove_prefix(lf == text.npos ? text.size() : lf + 1);
    } while (!text.empty());
    return true;
}

// The one loop. Whenever the next line may keep it waiting, the answers so
// far go out first: a program that writes a line and waits for its answer
// gets it at once, and a person sees it before the next prompt.
bool Lauf::rechneAlle(plattform::Zeilenquelle& quelle, std::string_view name) {
    using plattform::Gelesen;
    for (;;) {
        if (!quelle.bereit() && !aus_.flush()) return false;
        std::string_view zeile;
        plattform::Fehler fehler;
        switch (quelle.lies(zeile, fehler)) {
        case Gelesen::kZeile:
            if (!rechne(ohneCr(zeile))) return false;
            break;
        case Gelesen::kAbgebrochen:
            // Ctrl-C: the line typed so far is dropped, a new one begins
            // below it.
            if (!aus_.text("\n")) return false;
            break;
        case Gelesen::kEnde:
            // The last line may lack its line feed.
            return zeile.empty() || rechne(ohneCr(zeile));
        case Gelesen::kFehler:
            return lesefehler(fehler.was, name, fehler.warum);
        }
    }
}

bool Lauf::rechneStrom(int fd, std::string_view name) {
    Strom strom(fd);
    return rechneAlle(strom, name);
}

int Lauf::sitzung() {
    {
        plattform::Fehler fehler;
        const auto terminal = plattform::terminalZeilen(kPrompt, fehler);
        if (!terminal) {
            melde(fehler.was, fehler.warum);
            return kEinAusgabefehler;
        }
        rechneAlle(*terminal, {});
    }
    return status();
}

int Lauf::status() {
    aus_.flush();
    if (aus_.fehlgeschlagen() || lesefehler_) return kEinAusgabefehler;
    return alleOk_ ? kAllesOk : kEinFehler;
}

// The formula box's text for a formula too long to calculate, and
// "Überlauf"; or the line and why a paste would be refused. The rule goes
// piece by piece, so a line of any length costs little more than its own
// size.
bool Lauf::zuLang(std::string_view zeile) {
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

// Input could not be read: the answers so far still go out, then the
// message; whatever comes after it is left undone.
bool Lauf::lesefehler(std::string_view was, std::string_view name, std::string_view warum) {
    aus_.flush();
    std::string text(was);
    if (text.empty())
        text.append("Fehler beim Lesen").append(name.empty() ? "" : " von ").append(name);
    melde(text, warum);
    lesefehler_ = true;
    return false;
}

} // namespace tervano::cli
