// SPDX-License-Identifier: GPL-3.0-or-later
// What tervano-calc needs of the operating system, in one small interface:
// plattform_unix.cpp and plattform_windows.cpp each give it, and the build
// takes the one for its system. Everything passes UTF-8 and file descriptors;
// on failure errno tells why, for strerror.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tervano::cli {

class Lauf;

namespace plattform {

constexpr int kEingabe = 0;
constexpr int kAusgabe = 1;
constexpr int kFehlerausgabe = 2;

// Before anything else: the language of system messages, the character set,
// the mode of the standard streams.
void einrichten();

// The command line's arguments after the program's name, as UTF-8.
std::vector<std::string> argumente(int argc, char** argv);

// All of `daten` to `fd`, through interruptions and partial writes.
bool schreibeAlles(int fd, std::string_view daten);

// At most `n` bytes from `fd` into `ziel`: how many, 0 at the end of the
// input, -1 on failure.
std::ptrdiff_t lies(int fd, char* ziel, std::size_t n);

// The file `name` for reading: its descriptor, or -1 on failure (also for a
// folder).
int oeffne(const std::string& name);

// Whether `fd` is a terminal, where a person types and reads.
bool terminal(int fd);

// A session at the terminal with a prompt, line editing and a history, until
// the end of input; answers the run's exit status.
int sitzung(Lauf& lauf);

} // namespace plattform
} // namespace tervano::cli
