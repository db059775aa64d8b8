// SPDX-License-Identifier: GPL-3.0-or-later
// What tervano-calc needs of the operating system, in one small interface:
// plattform_unix.cpp and plattform_windows.cpp each give it, and the build
// takes the one for its system. Everything passes UTF-8 and file descriptors;
// a failure comes with the system's own words for it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tervano::cli::plattform {

constexpr int kEingabe = 0;
constexpr int kAusgabe = 1;
constexpr int kFehlerausgabe = 2;

// Why something failed, as the system says it (strerror, FormatMessageW).
struct Fehler {
    std::string warum;
    // What failed, where it is not the reading or writing itself.
    std::string was;
    // The reader of a pipe has gone: no fault worth a message.
    bool leserFort = false;
};

// Before anything else: the language of system messages, the character set,
// the mode of the standard streams.
void einrichten();

// The command line's arguments after the program's name, as UTF-8.
std::vector<std::string> argumente(int argc, char** argv);

// All of `daten` to `fd`, through interruptions and partial writes.
bool schreibeAlles(int fd, std::string_view daten, Fehler& fehler);

// At most `n` bytes from `fd` into `ziel`: how many, 0 at the end of the
// input, -1 on failure.
std::ptrdiff_t lies(int fd, char* ziel, std::size_t n, Fehler& fehler);

// The file `name` for reading: its descriptor, or -1 on failure (also for a
// folder).
int oeffne(const std::string& name, Fehler& fehler);

// The system's words for a lack of memory.
std::string keinSpeicher();

// Whether `fd` is a terminal, where a person types and reads.
bool terminal(int fd);

// What one read of a line source gives.
enum class Gelesen {
    kZeile,       // a line, without its line feed
    kAbgebrochen, // Ctrl-C at the prompt: the line being typed is dropped
    kEnde,        // the end of the input; what came after the last line feed, if anything
    kFehler       // the input failed
};

// Where lines come from, one at a time. A line handed out stays valid until
// the next read.
class Zeilenquelle {
  public:
    virtual ~Zeilenquelle() = default;
    virtual Gelesen lies(std::string_view& zeile, Fehler& fehler) = 0;
    // Whether the next read answers without waiting for input.
    virtual bool bereit() const { return false; }
};

// The lines a person types at the terminal on standard input: `prompt`
// before each, line editing and the session's history. None, and why, when
// the terminal cannot be used so.
std::unique_ptr<Zeilenquelle> terminalZeilen(std::string_view prompt, Fehler& fehler);

} // namespace tervano::cli::plattform
