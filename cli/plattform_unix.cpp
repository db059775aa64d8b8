// SPDX-License-Identifier: GPL-3.0-or-later
// tervano-calc on Linux and other Unix systems: file descriptors as they are,
// the locale for system messages, and the terminal session with libedit.
#include "lauf.h"
#include "plattform.h"

#include <editline/readline.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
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

std::ptrdiff_t lies(int fd, char* ziel, std::size_t n) {
    for (;;) {
        const ssize_t gelesen = ::read(fd, ziel, n);
        if (gelesen >= 0 || errno != EINTR) return gelesen;
    }
}

int oeffne(const std::string& name) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info;
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return -1;
    }
    return fd;
}

bool terminal(int fd) {
    return isatty(fd);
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
        pollfd warten[2] = {{signalFd, POLLIN, 0}, {kEingabe, POLLIN, 0}};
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

} // namespace plattform
} // namespace tervano::cli
