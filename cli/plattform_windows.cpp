// SPDX-License-Identifier: GPL-3.0-or-later
// tervano-calc on Windows: UTF-8 in and out whatever the console's code page,
// and the console's own line editing for the session.
//
// At the console, text goes through the console's UTF-16 functions; into
// pipes and files it goes as the UTF-8 bytes themselves, with no line-end
// translation, so that the answers are byte for byte those of the Linux
// build. Everything is read and written through the system's handles: the
// C run time's descriptors only name them.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <shellapi.h>

#include "lauf.h"
#include "plattform.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <io.h>

namespace tervano::cli {
namespace {

constexpr std::string_view kPrompt = "> ";
// The console's end of input: Ctrl+Z, then Enter, at the start of a line.
constexpr wchar_t kStrgZ = 0x1A;
// UTF-8 bytes converted at a time for the console; its write functions have
// refused large amounts on older systems.
constexpr std::size_t kKonsolenStueck = 1 << 13;
// UTF-16 characters taken from the console at a time; a longer line comes in
// several reads.
constexpr DWORD kKonsolenPuffer = 1 << 12;

// The system's error as the errno value that strerror explains.
int fehlerNummer(DWORD fehler) {
    switch (fehler) {
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:            // the reading end of a pipe is being closed
    case ERROR_PIPE_NOT_CONNECTED: // or has been, as Wine reports it
        return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    default:
        return EIO;
    }
}

HANDLE handle(int fd) {
    const std::intptr_t h = _get_osfhandle(fd);
    if (h == -1 || h == -2) { // -2: a descriptor with no stream, as without a console
        errno = EBADF;
        return nullptr;
    }
    return reinterpret_cast<HANDLE>(h);
}

bool istKonsole(HANDLE h) {
    DWORD modus = 0;
    return h && GetConsoleMode(h, &modus);
}

// The lengths passed here are those of a command line or a console read, far
// below what an int holds. Broken text becomes U+FFFD, as the console shows it.
std::string utf8(std::wstring_view text) {
    if (text.empty()) return {};
    const int n = static_cast<int>(text.size());
    const int laenge =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), n, nullptr, 0, nullptr, nullptr);
    std::string ergebnis(static_cast<std::size_t>(std::max(laenge, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), n, ergebnis.data(), laenge, nullptr, nullptr);
    return ergebnis;
}

std::wstring utf16(std::string_view text) {
    if (text.empty()) return {};
    const int n = static_cast<int>(text.size());
    const int laenge = MultiByteToWideChar(CP_UTF8, 0, text.data(), n, nullptr, 0);
    std::wstring ergebnis(static_cast<std::size_t>(std::max(laenge, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), n, ergebnis.data(), laenge);
    return ergebnis;
}

// UTF-8 to the console in pieces, each cut before the first byte of a
// character: the console then shows what a terminal on Linux would.
bool schreibeKonsole(HANDLE h, std::string_view daten) {
    while (!daten.empty()) {
        std::size_t n = std::min(daten.size(), kKonsolenStueck);
        if (n < daten.size()) {
            std::size_t schnitt = n;
            while (schnitt > 0 && (static_cast<unsigned char>(daten[schnitt]) & 0xC0) == 0x80)
                --schnitt;
            if (schnitt > 0) n = schnitt;
        }
        const std::wstring breit = utf16(daten.substr(0, n));
        const wchar_t* rest = breit.data();
        auto offen = static_cast<DWORD>(breit.size());
        while (offen > 0) {
            DWORD geschrieben = 0;
            if (!WriteConsoleW(h, rest, offen, &geschrieben, nullptr)) {
                errno = fehlerNummer(GetLastError());
                return false;
            }
            rest += geschrieben;
            offen -= geschrieben;
        }
        daten.remove_prefix(n);
    }
    return true;
}

// Text typed at the console, as UTF-8. The console hands out UTF-16 whatever
// its code page; a character beyond the basic plane may arrive in two reads.
class Konsoleneingabe {
  public:
    enum Ergebnis {
        kText,    // appended, perhaps nothing yet
        kEnde,    // Ctrl+Z and Enter at the start of a line
        kLeer,    // a read that gave nothing: the end, or Ctrl+C
        kAbbruch, // Ctrl+C abandoned the read
        kFehler   // errno tells why
    };

    // One read of the console, appended to `text`.
    Ergebnis lese(HANDLE h, std::string& text) {
        wchar_t puffer[kKonsolenPuffer];
        DWORD anfang = 0;
        if (halb_) puffer[anfang++] = halb_;
        DWORD gelesen = 0;
        SetLastError(ERROR_SUCCESS);
        if (!ReadConsoleW(h, puffer + anfang, kKonsolenPuffer - anfang, &gelesen, nullptr)) {
            const DWORD fehler = GetLastError();
            if (fehler == ERROR_OPERATION_ABORTED) return kAbbruch;
            errno = fehlerNummer(fehler);
            return kFehler;
        }
        if (gelesen == 0) return GetLastError() == ERROR_OPERATION_ABORTED ? kAbbruch : kLeer;
        halb_ = 0;
        std::wstring_view neu(puffer, anfang + gelesen);
        if (IS_HIGH_SURROGATE(neu.back())) {
            halb_ = neu.back();
            neu.remove_suffix(1);
        }
        if (neu.empty()) return kText;
        if (zeilenanfang_ && neu.front() == kStrgZ) return kEnde;
        zeilenanfang_ = neu.back() == L'\n';
        text += utf8(neu);
        return kText;
    }

    // Hands out what the console gives as a stream of bytes, for reading
    // formulas without a session.
    std::ptrdiff_t lies(HANDLE h, char* ziel, std::size_t n) {
        while (vorrat_.empty()) {
            const Ergebnis e = lese(h, vorrat_);
            if (e == kFehler) return -1;
            if (e != kText) return 0;
        }
        n = std::min(n, vorrat_.size());
        vorrat_.copy(ziel, n);
        vorrat_.erase(0, n);
        return static_cast<std::ptrdiff_t>(n);
    }

    bool amZeilenanfang() const { return zeilenanfang_ && !halb_; }
    // Ctrl+C: whatever of the line had been read is gone.
    void neueZeile() {
        zeilenanfang_ = true;
        halb_ = 0;
    }

  private:
    std::string vorrat_;
    wchar_t halb_ = 0; // the first half of a surrogate pair
    bool zeilenanfang_ = true;
};

// Each console the program reads without a session, by descriptor.
Konsoleneingabe& konsole(int fd) {
    static std::map<int, Konsoleneingabe> konsolen;
    return konsolen[fd];
}

// Set by Ctrl+C during a session. The console calls the handler on a thread
// of its own, so it only signals; the session decides.
HANDLE strgCEreignis = nullptr;

BOOL WINAPI strgC(DWORD art) {
    if (art != CTRL_C_EVENT) return FALSE; // Ctrl+Break and closing end the program
    if (strgCEreignis) SetEvent(strgCEreignis);
    return TRUE;
}

} // namespace

namespace plattform {

void einrichten() {
    // No CR added before LF on the way out, none dropped on the way in: the
    // streams carry the bytes as they are, as on Linux.
    for (const int fd : {kEingabe, kAusgabe, kFehlerausgabe})
        _setmode(fd, _O_BINARY);
}

// From the wide command line: the narrow one holds only what the ANSI code
// page can write, so "2²" would not arrive as such.
std::vector<std::string> argumente(int argc, char** argv) {
    std::vector<std::string> ergebnis;
    int anzahl = 0;
    wchar_t** breit = CommandLineToArgvW(GetCommandLineW(), &anzahl);
    if (!breit) {
        ergebnis.assign(argv + std::min(argc, 1), argv + argc);
        return ergebnis;
    }
    for (int i = 1; i < anzahl; ++i)
        ergebnis.push_back(utf8(breit[i]));
    LocalFree(breit);
    return ergebnis;
}

bool schreibeAlles(int fd, std::string_view daten) {
    if (daten.empty()) return true;
    const HANDLE h = handle(fd);
    if (!h) return false;
    if (istKonsole(h)) return schreibeKonsole(h, daten);
    while (!daten.empty()) {
        const auto n = static_cast<DWORD>(std::min<std::size_t>(daten.size(), 1u << 30));
        DWORD geschrieben = 0;
        if (!WriteFile(h, daten.data(), n, &geschrieben, nullptr)) {
            errno = fehlerNummer(GetLastError());
            return false;
        }
        daten.remove_prefix(geschrieben);
    }
    return true;
}

std::ptrdiff_t lies(int fd, char* ziel, std::size_t n) {
    const HANDLE h = handle(fd);
    if (!h) return -1;
    if (istKonsole(h)) return konsole(fd).lies(h, ziel, n);
    DWORD gelesen = 0;
    const auto hoechstens = static_cast<DWORD>(std::min<std::size_t>(n, 1u << 30));
    if (!ReadFile(h, ziel, hoechstens, &gelesen, nullptr)) {
        const DWORD fehler = GetLastError();
        // The writing end of the pipe has been closed: the end of the input.
        if (fehler == ERROR_BROKEN_PIPE || fehler == ERROR_PIPE_NOT_CONNECTED ||
            fehler == ERROR_HANDLE_EOF)
            return 0;
        errno = fehlerNummer(fehler);
        return -1;
    }
    return static_cast<std::ptrdiff_t>(gelesen);
}

int oeffne(const std::string& name) {
    const std::wstring breit = utf16(name);
    const int fd = _wopen(breit.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0 && errno == EACCES) {
        // A folder cannot be opened as a file; say so rather than "Permission denied".
        const DWORD art = GetFileAttributesW(breit.c_str());
        if (art != INVALID_FILE_ATTRIBUTES && (art & FILE_ATTRIBUTE_DIRECTORY)) errno = EISDIR;
    }
    return fd;
}

bool terminal(int fd) {
    return istKonsole(handle(fd));
}

// A session at the console: a prompt, and the console's own line editing and
// history (its cooked mode, which hands over a line when Enter is pressed).
// Ctrl+Z and Enter at the start of a line ends it; Ctrl+C abandons the line
// being typed and starts a new one.
int sitzung(Lauf& lauf) {
    const HANDLE ein = handle(kEingabe);
    DWORD modus = 0;
    GetConsoleMode(ein, &modus);
    SetConsoleMode(ein, modus | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT);
    strgCEreignis = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(strgC, TRUE);

    Konsoleneingabe eingabe;
    std::string offen; // read, not yet answered: a line longer than one read
    for (;;) {
        bool weiter = true;
        for (auto lf = offen.find('\n'); weiter && lf != offen.npos; lf = offen.find('\n')) {
            weiter = lauf.rechne(ohneCr({offen.data(), lf}));
            offen.erase(0, lf + 1);
        }
        if (!weiter) break;
        if (offen.empty() && eingabe.amZeilenanfang() && !lauf.ausgabe().text(kPrompt)) break;
        if (!lauf.flush()) break;

        // Ctrl+C pressed while a line was calculated concerns no line typed.
        if (strgCEreignis) ResetEvent(strgCEreignis);
        auto e = eingabe.lese(ein, offen);
        // A read ended by Ctrl+C may report nothing at all; the handler's
        // signal, which may come a little later, tells it from the end.
        if (e == Konsoleneingabe::kLeer)
            e = strgCEreignis && WaitForSingleObject(strgCEreignis, 100) == WAIT_OBJECT_0
                    ? Konsoleneingabe::kAbbruch
                    : Konsoleneingabe::kEnde;
        if (e == Konsoleneingabe::kText) continue;
        if (e == Konsoleneingabe::kAbbruch) {
            offen.clear();
            eingabe.neueZeile();
            if (!lauf.ausgabe().text("\n")) break;
            continue;
        }
        if (e == Konsoleneingabe::kFehler) {
            const int fehler = errno;
            lauf.flush();
            melde("Fehler beim Lesen", fehler);
            lauf.lesefehler();
        } else if (!offen.empty()) {
            // The last line may lack its line end.
            lauf.rechne(ohneCr(offen));
        }
        break;
    }

    SetConsoleCtrlHandler(strgC, FALSE);
    if (strgCEreignis) CloseHandle(strgCEreignis);
    strgCEreignis = nullptr;
    SetConsoleMode(ein, modus);
    return lauf.status();
}

} // namespace plattform
} // namespace tervano::cli
