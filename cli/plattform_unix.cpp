// SPDX-License-Identifier: GPL-3.0-or-later
// tervano-calc on Linux: file descriptors as they are, the locale for system
// messages, and the lines typed at the terminal with libedit.
#include "plattform.h"

#include <editline/readline.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tervano::cli {
namespace {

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

// What the line editor's callback hands over: it is given no data of ours,
// hence variables of the file.
bool zeileGelesen = false;
char* gelesen = nullptr; // none for Ctrl-D on an empty line

// A complete line from the line editor, or none.
void zeileFertig(char* zeile) {
    zeileGelesen = true;
    gelesen = zeile;
}

bool schreibe(std::string_view text) {
    plattform::Fehler egal; // the session's answers say whether output works
    return plattform::schreibeAlles(plattform::kAusgabe, text, egal);
}

// The terminal in the line editor's mode again, with the prompt and the line
// being typed drawn afresh at the start of the cursor's row, where the editor
// takes it to be. The editor's own record of the mode cannot be trusted after
// a stop: a shell puts the terminal back in its normal mode when a job stops.
void zurueckImEditor() {
    rl_deprep_terminal();
    rl_prep_terminal(1); // in the background, the stop for the terminal comes here
    schreibe("\r");
    rl_resize_terminal();
    rl_forced_update_display();
}

// Ctrl-Z (or a SIGTSTP from elsewhere): the terminal goes back to its normal
// mode before the program stops, and into the editor's mode after it has been
// continued. The line being typed stays in the editor, untouched, with its
// cursor.
void anhalten() {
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
    zurueckImEditor();
}

// The lines typed at a terminal: a prompt, line editing and the history of
// the session's lines. Ctrl-D on an empty line ends the input, Ctrl-C
// abandons the line being typed, Ctrl-Z stops the program as a job.
//
// The line editor is fed one key at a time, and Ctrl-C, Ctrl-Z, continuing and
// a change of the window's size arrive as readable data beside the keys, not
// as signal handlers: a handler could catch the editor between two steps, with
// the terminal in the wrong mode, and keys typed after Ctrl-C must not be
// taken for the abandoned line. (The terminal turns Ctrl-Z into SIGTSTP: the
// editor's mode keeps the signal keys.) SIGTTIN and SIGTTOU keep their default
// action: a session started in the background stops before it touches the
// terminal. The signals come through signalfd, which is Linux's.
class Terminal final : public plattform::Zeilenquelle {
  public:
    Terminal(std::string_view prompt, int signalFd) : prompt_(prompt), signalFd_(signalFd) {
        rl_catch_signals = 0;
        rl_catch_sigwinch = 0;
        // A tab is part of the line, as in a pasted formula, where it becomes
        // a blank; it completes no file names.
        rl_inhibit_completion = 1;
    }
    ~Terminal() override {
        if (imEditor_) rl_callback_handler_remove();
        std::free(zeile_);
        ::close(signalFd_);
        clear_history();
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    plattform::Gelesen lies(std::string_view& zeile, plattform::Fehler&) override {
        using plattform::Gelesen;
        std::free(zeile_);
        zeile_ = nullptr;
        // Each line starts afresh with its prompt, the editor having left the
        // terminal as it found it after the last.
        if (!imEditor_) rl_callback_handler_install(prompt_.c_str(), zeileFertig);
        imEditor_ = true;
        for (;;) {
            pollfd warten[2] = {{signalFd_, POLLIN, 0}, {plattform::kEingabe, POLLIN, 0}};
            if (poll(warten, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return ende(); // as when the terminal has gone
            }
            if (warten[0].revents & POLLIN) {
                signalfd_siginfo info;
                if (::read(signalFd_, &info, sizeof info) != sizeof info) continue;
                if (info.ssi_signo == SIGWINCH) {
                    rl_resize_terminal();
                } else if (info.ssi_signo == SIGTSTP) {
                    anhalten();
                } else if (info.ssi_signo == SIGCONT) {
                    // Continued after a stop by some other signal.
                    zurueckImEditor();
                } else {
                    // Ctrl-C. Leaving the editor is what empties its line
                    // (this libedit clears nothing through rl_replace_line).
                    verlasseEditor();
                    return Gelesen::kAbgebrochen;
                }
                continue; // signals first: later keys belong to the new line
            }
            // The terminal has gone.
            if ((warten[1].revents & (POLLHUP | POLLERR | POLLNVAL)) ||
                !(warten[1].revents & POLLIN))
                return ende();
            zeileGelesen = false;
            rl_callback_read_char();
            if (!zeileGelesen) continue;
            if (!gelesen) return ende();
            zeile_ = gelesen;
            if (*zeile_) add_history(zeile_);
            verlasseEditor();
            zeile = zeile_;
            return Gelesen::kZeile;
        }
    }

  private:
    void verlasseEditor() {
        rl_callback_handler_remove();
        imEditor_ = false;
    }
    // Ctrl-D leaves the cursor behind the prompt.
    plattform::Gelesen ende() {
        verlasseEditor();
        schreibe("\n");
        return plattform::Gelesen::kEnde;
    }

    const std::string prompt_;
    const int signalFd_;
    char* zeile_ = nullptr;
    bool imEditor_ = false;
};

} // namespace

namespace plattform {

void einrichten() {
    sprache();
}

// The arguments are bytes as given; text that is not UTF-8 is answered as
// such by the run.
std::vector<std::string> argumente(int argc, char** argv) {
    return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

bool schreibeAlles(int fd, std::string_view daten, Fehler& fehler) {
    while (!daten.empty()) {
        const ssize_t n = ::write(fd, daten.data(), daten.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            fehler = {std::strerror(errno), {}, errno == EPIPE};
            return false;
        }
        daten.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::ptrdiff_t lies(int fd, char* ziel, std::size_t n, Fehler& fehler) {
    for (;;) {
        const ssize_t anzahl = ::read(fd, ziel, n);
        if (anzahl >= 0) return anzahl;
        if (errno != EINTR) {
            fehler.warum = std::strerror(errno);
            return -1;
        }
    }
}

int oeffne(const std::string& name, Fehler& fehler) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fehler.warum = std::strerror(errno);
        return -1;
    }
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        fehler.warum = std::strerror(EISDIR);
        return -1;
    }
    return fd;
}

std::string keinSpeicher() {
    return std::strerror(ENOMEM);
}

bool terminal(int fd) {
    return isatty(fd);
}

std::unique_ptr<Zeilenquelle> terminalZeilen(std::string_view prompt, Fehler& fehler) {
    sigset_t signale;
    sigemptyset(&signale);
    for (const int s : {SIGINT, SIGWINCH, SIGTSTP, SIGCONT})
        sigaddset(&signale, s);
    sigprocmask(SIG_BLOCK, &signale, nullptr);
    const int signalFd = signalfd(-1, &signale, SFD_CLOEXEC);
    if (signalFd < 0) {
        fehler = {std::strerror(errno), "Signale lassen sich nicht empfangen"};
        return nullptr;
    }
    return std::make_unique<Terminal>(prompt, signalFd);
}

} // namespace plattform
} // namespace tervano::cli
