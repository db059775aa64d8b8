// SPDX-License-Identifier: GPL-3.0-or-later
// tervano-calc: the calculator's engine for scripts, batch work and the terminal.
//
//   tervano-calc [--memory TEXT] [FORMULA | -f FILE | - ...]
//
// Prints, for each formula, the formula box's text after the calculation, a
// TAB and the message. Every formula first gets the rule for pasted text, as
// the formula box would give it. Formulas come from the arguments, from files
// and from standard input ("-"), one a line, in the order of the command
// line. Without any, it reads standard input; when standard input and output
// are both a terminal, it offers a prompt, line editing and the session's
// history instead.
#include "tervano/eingabe.h"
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
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kUsage =
    "Aufruf: tervano-calc [--memory TEXT] [FORMEL | -f DATEI | - ...]\n"
    "Berechnet jede FORMEL wie die Eingabetaste im Formelfeld und gibt je Formel\n"
    "eine Zeile aus: den Text des Formelfelds danach, einen Tabulator, die Meldung.\n"
    "Jede Formel wird zuvor wie ein eingefügter Text umgesetzt: \",\" wird \".\",\n"
    "\":\" und \"÷\" werden \"/\", \"×\" und \"·\" werden \"*\", \"²\" wird \"^2\",\n"
    "\"1.234,5\" wird \"1234.5\", Tabulatoren werden Leerzeichen.\n"
    "Formeln, Dateien und \"-\" kommen in der Reihenfolge des Aufrufs dran; ohne\n"
    "sie wird die Standardeingabe gelesen, an einem Terminal mit\n"
    "Eingabeaufforderung, Zeilenbearbeitung und Verlauf.\n"
    "  -f, --file DATEI  je Zeile der DATEI eine Formel\n"
    "  -                 je Zeile der Standardeingabe eine Formel\n"
    "  --memory TEXT     Inhalt des Speichers (M), leer ohne Angabe\n"
    "  -h, --help        diese Hilfe\n"
    "  --version         Name und Version\n"
    "Eine Formel, die mit \"--\" oder mit \"-\" und nur Buchstaben beginnt (außer\n"
    "Formeln wie -M, -PI, -RHO), steht nach einem \"--\": tervano-calc -- -e.\n"
    "Rückgabe: 0 wenn jede Meldung \"ok\" war, 1 sonst, 2 bei falschem Aufruf,\n"
    "3 bei einem Lese- oder Schreibfehler, auch wenn eine DATEI nicht lesbar ist.\n";

// Name and version come from the build's one record of them.
constexpr std::string_view kVersion = "tervano-calc (" TERVANO_NAME ") " TERVANO_VERSION "\n";

enum Status { kAllesOk = 0, kEinFehler = 1, kFalscherAufruf = 2, kEinAusgabefehler = 3 };

// The CLI's own message for a line that is no text the engine could be given.
constexpr std::string_view kUngueltig = "Ungültiges UTF-8";
constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::size_t kBlock = 1 << 16;

// The names a formula may consist of without a bracket: the memory and the
// two constants. A "-" and such letters only is a formula, no option.
constexpr std::string_view kNamen[] = {"M", "PI", "RHO"};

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

    // Answers one line; false once the output has failed. The line gets the
    // rule for pasted text first, as the formula box gives it.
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
        const auto b = rechner_.berechne(tervano::eingefuegt(tervano::fromUtf8(zeile)), speicher_);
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
    // The formula box's text for a formula too long to calculate, and "Überlauf".
    bool zuLang(std::string_view zeile) {
        alleOk_ = false;
        while (!zeile.empty()) {
            const auto n = tervano::schnitt(zeile, kBlock);
            const auto stueck = tervano::eingefuegt(tervano::fromUtf8(zeile.substr(0, n)));
            if (!aus_.text(tervano::toUtf8(stueck))) return false;
            zeile.remove_prefix(n);
        }
        return aus_.text("\t") && aus_.text(ueberlauf_) && aus_.text("\n");
    }

    tervano::Rechner rechner_;
    const tervano::Text speicher_;
    const std::string ueberlauf_;
    Ausgabe aus_;
    bool alleOk_ = true;
    bool lesefehler_ = false;
};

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
    std::size_t groesse() const { return groesse_; }

  private:
    char* daten_ = nullptr;
    std::size_t groesse_ = 0;
};

// A failure to read: the answers so far still go out, then the message;
// nothing after it is calculated.
bool leseFehler(Lauf& lauf, std::string_view was, int fehler) {
    lauf.flush();
    melde(was, fehler);
    lauf.lesefehler();
    return false;
}

// One formula a line from `fd`, named `name` in messages (standard input when
// empty). Whenever the block holds no complete line, the answers so far go
// out before the next read, which may wait: a program that writes a line and
// waits for its answer gets it at once. False when the run must stop: the
// input or the output failed.
bool leseStrom(Lauf& lauf, int fd, std::string_view name) {
    Block block;
    if (!block.groesse(kBlock)) return leseFehler(lauf, "kein Speicher für die Eingabe", ENOMEM);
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
            if (!lauf.rechne(ohneCr({block.daten() + anfang, bis - anfang}))) return false;
            anfang = gesucht = bis + 1;
        }
        if (eingabeEnde) break;
        if (!lauf.flush()) return false;

        // The unanswered rest moves to the front; a line that fills the whole
        // block makes it grow, and the block shrinks again after such a line.
        if (anfang > 0) {
            std::memmove(block.daten(), block.daten() + anfang, ende - anfang);
            ende -= anfang;
            gesucht -= anfang;
            anfang = 0;
        }
        if (block.groesse() > kBlock && ende < kBlock / 2) block.groesse(kBlock);
        if (ende == block.groesse() && !block.groesse(2 * block.groesse()))
            return leseFehler(lauf, "kein Speicher für eine Zeile dieser Länge", ENOMEM);

        const ssize_t n = ::read(fd, block.daten() + ende, block.groesse() - ende);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int fehler = errno;
            return leseFehler(
                lauf,
                std::string("Fehler beim Lesen").append(name.empty() ? "" : " von ").append(name),
                fehler);
        }
        if (n == 0)
            eingabeEnde = true;
        else
            ende += static_cast<std::size_t>(n);
    }
    // The last line may lack its line feed.
    return ende <= anfang || lauf.rechne(ohneCr({block.daten() + anfang, ende - anfang}));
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

// The terminal in the line editor's mode again, with the prompt and the line
// being typed drawn afresh at the start of the cursor's row, where the editor
// takes it to be. The editor's own record of the mode cannot be trusted after
// a stop: a shell puts the terminal back in its normal mode when a job stops.
void zurueckImEditor(Lauf& lauf) {
    rl_deprep_terminal();
    rl_prep_terminal(1); // in the background, the stop for the terminal comes here
    lauf.ausgabe().text("\r");
    lauf.flush();
    rl_resize_terminal();
    rl_forced_update_display();
}

// Ctrl-Z (or a SIGTSTP from elsewhere): the terminal goes back to its normal
// mode before the program stops, and into the editor's mode after it has been
// continued. The line being typed stays in the editor, untouched, with its
// cursor.
void anhalten(Lauf& lauf) {
    // The cursor stays where it is: a shell starts its report of the stop on
    // a line of its own.
    rl_deprep_terminal();
    // The signal, held back since the session began, now takes its default
    // action: the stop, unless the process group is orphaned.
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    raise(SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    sigprocmask(SIG_BLOCK, &tstp, nullptr);
    // The SIGCONT that woke the program is answered here, not a second time.
    sigset_t cont;
    sigemptyset(&cont);
    sigaddset(&cont, SIGCONT);
    const timespec sofort{};
    sigtimedwait(&cont, nullptr, &sofort);
    zurueckImEditor(lauf);
}

// A session at a terminal: a prompt, line editing and the history of the
// session's lines. Ctrl-D on an empty line ends it, Ctrl-C abandons the line
// being typed, Ctrl-Z stops it as a job.
//
// The line editor is fed one key at a time, and Ctrl-C, Ctrl-Z, continuing and
// a change of the window's size arrive as readable data beside the keys, not
// as signal handlers: a handler could catch the editor between two steps, with
// the terminal in the wrong mode, and keys typed after Ctrl-C must not be
// taken for the abandoned line. (The terminal turns Ctrl-Z into SIGTSTP: the
// editor's mode keeps the signal keys.) SIGTTIN and SIGTTOU keep their default
// action: a session started in the background stops before it touches the
// terminal.
int sitzung(Lauf& lauf) {
    sigset_t signale;
    sigemptyset(&signale);
    for (const int s : {SIGINT, SIGWINCH, SIGTSTP, SIGCONT})
        sigaddset(&signale, s);
    sigprocmask(SIG_BLOCK, &signale, nullptr);
    const int signalFd = signalfd(-1, &signale, SFD_CLOEXEC);
    if (signalFd < 0) {
        melde("Signale lassen sich nicht empfangen", errno);
        return kEinAusgabefehler;
    }
    rl_catch_signals = 0;
    rl_catch_sigwinch = 0;
    // A tab is part of the line, as in a pasted formula, where it becomes a
    // blank; it completes no file names.
    rl_inhibit_completion = 1;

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
            if (info.ssi_signo == SIGTSTP) {
                anhalten(lauf);
                continue;
            }
            if (info.ssi_signo == SIGCONT) {
                // Continued after a stop by some other signal.
                zurueckImEditor(lauf);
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

// Whether `buchstaben` (ASCII letters) are names the engine knows, one after
// another: the memory M and the constants PI and RHO, in either case. Such a
// word after a "-" is a formula, not an option.
bool ausNamen(std::string_view buchstaben) {
    std::string gross(buchstaben);
    for (char& c : gross)
        c = static_cast<char>(c & ~0x20);
    std::string_view rest = gross;
    while (!rest.empty()) {
        const auto name = std::find_if(std::begin(kNamen), std::end(kNamen),
                                       [&](std::string_view n) { return rest.starts_with(n); });
        if (name == std::end(kNamen)) return false;
        rest.remove_prefix(name->size());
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
        q.fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info;
        int fehler = q.fd < 0 ? errno : 0;
        if (!fehler && ::fstat(q.fd, &info) == 0 && S_ISDIR(info.st_mode)) fehler = EISDIR;
        if (fehler) {
            melde(name, fehler);
            return false;
        }
    }
    return true;
}

// System messages (strerror) come in the language of the user's locale, in
// its character set when that is UTF-8, otherwise in C.UTF-8's: everything
// else the program writes is UTF-8 too, and the line editor reads the keys as
// UTF-8 (in the "C" locale it would drop every letter beyond ASCII). Numbers
// depend on no locale: the engine writes them itself.
void sprache() {
    std::setlocale(LC_MESSAGES, "");
    const auto utf8 = [] { return std::string_view(nl_langinfo(CODESET)) == "UTF-8"; };
    if (!std::setlocale(LC_CTYPE, "") || !utf8()) std::setlocale(LC_CTYPE, "C.UTF-8");
}

} // namespace

int main(int argc, char** argv) {
    sprache();

    std::vector<Quelle> quellen;
    std::string_view speicher;
    bool nurFormeln = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (nurFormeln) {
            quellen.push_back({Quelle::kFormel, a});
        } else if (a == "--help" || a == "-h" || a == "--version") {
            Ausgabe aus;
            return aus.text(a == "--version" ? kVersion : kUsage) && aus.flush()
                       ? kAllesOk
                       : kEinAusgabefehler;
        } else if (a == "--memory") {
            if (i + 1 >= argc) return falscherAufruf("--memory braucht einen TEXT");
            speicher = argv[++i];
        } else if (a.starts_with("--memory=")) {
            speicher = a.substr(9);
        } else if (a == "-f" || a == "--file") {
            if (i + 1 >= argc || !*argv[i + 1])
                return falscherAufruf(std::string(a).append(" braucht eine DATEI"));
            quellen.push_back({Quelle::kDatei, argv[++i]});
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

    Lauf lauf(speicher);
    if (quellen.empty()) {
        if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return sitzung(lauf);
        quellen.push_back({Quelle::kStandardeingabe, {}});
    }
    if (!oeffneDateien(quellen)) return kEinAusgabefehler;
    for (const Quelle& q : quellen) {
        const bool weiter = q.art == Quelle::kFormel  ? lauf.rechneArgument(q.text)
                            : q.art == Quelle::kDatei ? leseStrom(lauf, q.fd, q.text)
                                                      : leseStrom(lauf, STDIN_FILENO, {});
        if (!weiter) break;
    }
    return lauf.status();
}
