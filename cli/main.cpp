// SPDX-License-Identifier: GPL-3.0-or-later
// tervano-calc: the calculator's engine for scripts, batch work and the terminal.
//
//   tervano-calc [--memory TEXT] [FORMULA ...]
//
// Prints, for each formula, the formula box's text after the calculation, a
// TAB and the message. Without FORMULA it reads one formula a line from
// standard input; when standard input and output are both a terminal, it
// offers a prompt, line editing and the session's history instead.
#include "tervano/meldungen.h"
#include "tervano/rechner.h"
#include "tervano/text.h"

#include <editline/readline.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

constexpr std::string_view kUsage =
    "Aufruf: tervano-calc [--memory TEXT] [FORMEL ...]\n"
    "Berechnet jede FORMEL wie die Eingabetaste im Formelfeld und gibt je Formel\n"
    "eine Zeile aus: den Text des Formelfelds danach, einen Tabulator, die Meldung.\n"
    "Ohne FORMEL wird je Zeile der Standardeingabe eine Formel gelesen; an einem\n"
    "Terminal mit Eingabeaufforderung, Zeilenbearbeitung und Verlauf.\n"
    "  --memory TEXT  Inhalt des Speichers (M), leer ohne Angabe\n"
    "  -h, --help     diese Hilfe\n"
    "  --version      Name und Version\n"
    "Formeln, die mit \"--\" beginnen, und die Formel \"-h\" stehen nach einem \"--\".\n"
    "Rückgabe: 0 wenn jede Meldung \"ok\" war, 1 sonst, 2 bei falschem Aufruf,\n"
    "3 bei einem Lese- oder Schreibfehler.\n";

// Name and version come from the build's one record of them.
constexpr std::string_view kVersion = "tervano-calc (" TERVANO_NAME ") " TERVANO_VERSION "\n";

enum Status { kAllesOk = 0, kEinFehler = 1, kFalscherAufruf = 2, kEinAusgabefehler = 3 };

// The CLI's own message for a line that is no text the engine could be given.
constexpr std::string_view kUngueltig = "Ungültiges UTF-8";
constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::size_t kBlock = 1 << 16;

// All of `daten` to `fd`, through interruptions and partial writes. On failure
// errno tells why.
bool schreibeAlles(int fd, std::string_view daten) {
    while (!daten.empty()) {
        const ssize_t n = ::write(fd, daten.data(), daten.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        daten.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void melde(std::string_view was, int fehler = 0) {
    std::string text = "tervano-calc: ";
    text += was;
    if (fehler) {
        text += ": ";
        text += std::strerror(fehler);
    }
    text += '\n';
    schreibeAlles(STDERR_FILENO, text); // nowhere left to report a failure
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
        if (schreibeAlles(STDOUT_FILENO, daten)) return true;
        fehler_ = true;
        // A reader that has gone away is no fault worth a message: other
        // filters end just as quietly (when SIGPIPE has not ended us first).
        if (errno != EPIPE) melde("Fehler beim Schreiben", errno);
        return false;
    }

    std::string puffer_;
    bool fehler_ = false;
};

std::string_view ohneCr(std::string_view zeile) {
    if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
    return zeile;
}

// One run: the engine, the memory text, the answers and whether all were ok.
class Lauf {
  public:
    explicit Lauf(std::string_view speicher)
        : speicher_(tervano::fromUtf8(speicher)),
          ueberlauf_(tervano::toUtf8(tervano::meldung::Ueberlauf)) {}

    // Answers one line; false once the output has failed.
    bool rechne(std::string_view zeile) {
        const auto laenge = tervano::utf16Laenge(zeile);
        if (!laenge) {
            // No formula is guessed from broken bytes; the line goes back as read.
            alleOk_ = false;
            return aus_.zeile(zeile, kUngueltig);
        }
        if (*laenge > tervano::Rechner::maxLaenge()) {
            // The engine answers a formula this long with "Überlauf" and the
            // formula as typed, whatever the memory holds. Saying so here
            // spares converting a line of any length to a text twice its size.
            alleOk_ = false;
            return aus_.zeile(zeile, ueberlauf_);
        }
        const auto b = rechner_.berechne(tervano::fromUtf8(zeile), speicher_);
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
    int status() {
        aus_.flush();
        if (aus_.fehlgeschlagen()) return kEinAusgabefehler;
        return alleOk_ ? kAllesOk : kEinFehler;
    }

  private:
    tervano::Rechner rechner_;
    const tervano::Text speicher_;
    const std::string ueberlauf_;
    Ausgabe aus_;
    bool alleOk_ = true;
};

// The block that standard input is read into. It grows with realloc, which
// for large blocks moves the pages instead of copying them, so a line of any
// length costs little more than its own size.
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
    std::size_t groesse() const { return groesse_; }

  private:
    char* daten_ = nullptr;
    std::size_t groesse_ = 0;
};

// Standard input, one formula a line. Whenever the block holds no complete
// line, the answers so far go out before the next read, which may wait: a
// program that writes a line and waits for its answer gets it at once.
int leseStrom(Lauf& lauf) {
    Block block;
    if (!block.groesse(kBlock)) {
        melde("kein Speicher für die Eingabe", ENOMEM);
        return kEinAusgabefehler;
    }
    std::size_t anfang = 0;  // of the first line not yet answered
    std::size_t gesucht = 0; // up to here the line has no line feed
    std::size_t ende = 0;    // of what has been read
    bool bomGeprueft = false;
    bool eingabeEnde = false;
    for (;;) {
        // Files saved on Windows often begin with a byte order mark; it is no
        // part of the first formula.
        if (!bomGeprueft) {
            const std::string_view da(block.daten(), std::min(ende, kBom.size()));
            if (da == kBom) {
                anfang = gesucht = kBom.size();
                bomGeprueft = true;
            } else {
                bomGeprueft = !kBom.starts_with(da) || eingabeEnde;
            }
        }
        while (bomGeprueft) {
            const auto* lf = static_cast<const char*>(
                std::memchr(block.daten() + gesucht, '\n', ende - gesucht));
            if (!lf) {
                gesucht = ende;
                break;
            }
            const auto bis = static_cast<std::size_t>(lf - block.daten());
            if (!lauf.rechne(ohneCr({block.daten() + anfang, bis - anfang}))) return lauf.status();
            anfang = gesucht = bis + 1;
        }
        if (eingabeEnde) break;
        if (!lauf.flush()) return lauf.status();

        // The unanswered rest moves to the front; a line that fills the whole
        // block makes it grow, and the block shrinks again after such a line.
        if (anfang > 0) {
            std::memmove(block.daten(), block.daten() + anfang, ende - anfang);
            ende -= anfang;
            gesucht -= anfang;
            anfang = 0;
        }
        if (block.groesse() > kBlock && ende < kBlock / 2) block.groesse(kBlock);
        if (ende == block.groesse() && !block.groesse(2 * block.groesse())) {
            melde("kein Speicher für eine Zeile dieser Länge", ENOMEM);
            lauf.status();
            return kEinAusgabefehler;
        }

        const ssize_t n = ::read(STDIN_FILENO, block.daten() + ende, block.groesse() - ende);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int fehler = errno;
            lauf.status(); // the answers so far still go out
            melde("Fehler beim Lesen", fehler);
            return kEinAusgabefehler;
        }
        if (n == 0)
            eingabeEnde = true;
        else
            ende += static_cast<std::size_t>(n);
    }
    // The last line may lack its line feed.
    if (ende > anfang) lauf.rechne(ohneCr({block.daten() + anfang, ende - anfang}));
    return lauf.status();
}

// What the line editor's callback shares with the session: it is handed no
// data of ours, hence variables of the file.
Lauf* sitzungsLauf = nullptr;
bool sitzungsEnde = false;
bool zeileGelesen = false;

// A complete line from the line editor, or none for Ctrl-D on an empty line.
void zeileFertig(char* zeile) {
    zeileGelesen = true;
    if (!zeile) {
        sitzungsEnde = true;
        return;
    }
    if (*zeile) add_history(zeile);
    if (!sitzungsLauf->rechne(zeile) || !sitzungsLauf->flush()) sitzungsEnde = true;
    std::free(zeile);
}

constexpr const char* kPrompt = "> ";

// A session at a terminal: a prompt, line editing and the history of the
// session's lines. Ctrl-D on an empty line ends it, Ctrl-C abandons the line
// being typed.
//
// The line editor is fed one key at a time, and Ctrl-C and a change of the
// window's size arrive as readable data beside the keys, not as signal
// handlers: a handler could catch the editor between two steps, with the
// terminal in the wrong mode, and keys typed after Ctrl-C must not be taken
// for the abandoned line.
int sitzung(Lauf& lauf) {
    // Formulas are UTF-8 whatever the locale says, so the line editor reads
    // the keys as UTF-8 (in the "C" locale it would drop every letter beyond
    // ASCII). Nothing else here depends on LC_CTYPE.
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "");

    sigset_t signale;
    sigemptyset(&signale);
    sigaddset(&signale, SIGINT);
    sigaddset(&signale, SIGWINCH);
    sigprocmask(SIG_BLOCK, &signale, nullptr);
    const int signalFd = signalfd(-1, &signale, SFD_CLOEXEC);
    if (signalFd < 0) {
        melde("Signale lassen sich nicht empfangen", errno);
        return kEinAusgabefehler;
    }
    rl_catch_signals = 0;
    rl_catch_sigwinch = 0;

    sitzungsLauf = &lauf;
    rl_callback_handler_install(kPrompt, zeileFertig);
    while (!sitzungsEnde) {
        pollfd warten[2] = {{signalFd, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        if (poll(warten, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (warten[0].revents & POLLIN) {
            signalfd_siginfo info;
            if (::read(signalFd, &info, sizeof info) != sizeof info) continue;
            if (info.ssi_signo == SIGWINCH) {
                rl_resize_terminal();
                continue;
            }
            // Ctrl-C: the line typed so far is dropped, a new one begins
            // below it. (Leaving and entering the editor is what empties its
            // line; this libedit clears nothing through rl_replace_line.)
            rl_callback_handler_remove();
            if (!lauf.ausgabe().text("\n") || !lauf.flush()) break;
            rl_callback_handler_install(kPrompt, zeileFertig);
            continue; // signals first: later keys belong to the new line
        }
        // The terminal has gone.
        if ((warten[1].revents & (POLLHUP | POLLERR | POLLNVAL)) || !(warten[1].revents & POLLIN))
            break;
        zeileGelesen = false;
        rl_callback_read_char();
        if (zeileGelesen && !sitzungsEnde) {
            // The editor has left the terminal as it found it; the next line
            // starts afresh with its prompt.
            rl_callback_handler_remove();
            rl_callback_handler_install(kPrompt, zeileFertig);
        }
    }
    rl_callback_handler_remove();
    ::close(signalFd);
    // Ctrl-D leaves the cursor behind the prompt.
    lauf.ausgabe().text("\n");
    clear_history();
    return lauf.status();
}

// A usage error: what is wrong and the usage text on standard error.
int falscherAufruf(std::string_view was) {
    melde(was);
    schreibeAlles(STDERR_FILENO, kUsage);
    return kFalscherAufruf;
}

} // namespace

int main(int argc, char** argv) {
    // Messages of the system (strerror) in the user's language.
    std::setlocale(LC_MESSAGES, "");

    std::vector<std::string_view> formeln;
    std::string_view speicher;
    bool nurFormeln = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (!nurFormeln && (a == "--help" || a == "-h" || a == "--version")) {
            Ausgabe aus;
            return aus.text(a == "--version" ? kVersion : kUsage) && aus.flush()
                       ? kAllesOk
                       : kEinAusgabefehler;
        }
        if (!nurFormeln && a == "--memory") {
            if (i + 1 >= argc) return falscherAufruf("--memory braucht einen TEXT");
            speicher = argv[++i];
        } else if (!nurFormeln && a.starts_with("--memory=")) {
            speicher = a.substr(9);
        } else if (!nurFormeln && a == "--") {
            nurFormeln = true;
        } else if (!nurFormeln && a.size() > 1 && a.starts_with("--")) {
            return falscherAufruf(std::string("unbekannte Option ").append(a));
        } else {
            formeln.push_back(a);
        }
    }

    Lauf lauf(speicher);
    if (!formeln.empty()) {
        for (auto f : formeln)
            if (!lauf.rechneArgument(f)) break;
        return lauf.status();
    }
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return sitzung(lauf);
    return leseStrom(lauf);
}
