// SPDX-License-Identifier: GPL-3.0-or-later
// tervano-calc on Windows: UTF-8 in and out whatever the console's code page,
// the console's own line editing for the lines typed at it, and the system's
// own words for what fails.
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

#include "plattform.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <io.h>

namespace tervano::cli {
namespace {

using plattform::Fehler;

// The console's end of input: Ctrl+Z, then Enter, at the start of a line.
constexpr wchar_t kStrgZ = 0x1A;
// What ends a read of typed lines on Ctrl+C (see KonsolenZeilen).
constexpr wchar_t kWecker = 0x03;
// UTF-8 bytes converted at a time for the console; its write functions have
// refused large amounts on older systems.
constexpr std::size_t kKonsolenStueck = 1 << 13;
// UTF-16 characters taken from the console at a time; a longer line comes in
// several reads.
constexpr DWORD kKonsolenPuffer = 1 << 12;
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

// The system's error `code` in its own words, in the user's language.
Fehler systemFehler(DWORD code) {
    Fehler fehler;
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::wstring_view worte(text, text ? n : 0);
    while (!worte.empty() &&
           (worte.back() == L'\n' || worte.back() == L'\r' || worte.back() == L' '))
        worte.remove_suffix(1);
    fehler.warum = worte.empty() ? "Systemfehler " + std::to_string(code) : utf8(worte);
    if (text) LocalFree(text);
    fehler.leserFort = code == ERROR_BROKEN_PIPE || code == ERROR_NO_DATA || // being closed
                       code == ERROR_PIPE_NOT_CONNECTED; // or closed, as Wine reports it
    return fehler;
}

HANDLE handle(int fd) {
    const std::intptr_t h = _get_osfhandle(fd);
    // -2: a descriptor with no stream, as without a console
    return h == -1 || h == -2 ? nullptr : reinterpret_cast<HANDLE>(h);
}

bool istKonsole(HANDLE h) {
    DWORD modus = 0;
    return h && GetConsoleMode(h, &modus);
}

// UTF-8 to the console in pieces, each cut before the first byte of a
// character: the console then shows what a terminal on Linux would.
bool schreibeKonsole(HANDLE h, std::string_view daten, Fehler& fehler) {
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
                fehler = systemFehler(GetLastError());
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
        kText,         // appended, perhaps nothing yet
        kEnde,         // Ctrl+Z and Enter at the start of a line, or a read that gave nothing
        kUnterbrochen, // the console itself ended the read for Ctrl+C
        kGeweckt,      // the read ended on kWecker: Ctrl+C
        kFehler
    };

    // One read of the console, appended to `text`. With `wecker`, kWecker
    // ends the read wherever it stands in the line.
    Ergebnis lese(HANDLE h, std::string& text, Fehler& fehler, bool wecker) {
        wchar_t puffer[kKonsolenPuffer];
        DWORD anfang = 0;
        if (halb_) puffer[anfang++] = halb_;
        DWORD gelesen = 0;
        CONSOLE_READCONSOLE_CONTROL steuerung{sizeof steuerung, 0, 1u << kWecker, 0};
        SetLastError(ERROR_SUCCESS);
        if (!ReadConsoleW(h, puffer + anfang, kKonsolenPuffer - anfang, &gelesen,
                          wecker ? &steuerung : nullptr)) {
            const DWORD code = GetLastError();
            if (code == ERROR_OPERATION_ABORTED) return kUnterbrochen;
            fehler = systemFehler(code);
            return kFehler;
        }
        if (gelesen == 0) return GetLastError() == ERROR_OPERATION_ABORTED ? kUnterbrochen : kEnde;
        halb_ = 0;
        std::wstring_view neu(puffer, anfang + gelesen);
        if (IS_HIGH_SURROGATE(neu.back())) {
            halb_ = neu.back();
            neu.remove_suffix(1);
        }
        if (wecker && neu.find(kWecker) != neu.npos) return kGeweckt;
        if (neu.empty()) return kText;
        if (zeilenanfang_ && neu.front() == kStrgZ) return kEnde;
        zeilenanfang_ = neu.back() == L'\n';
        text += utf8(neu);
        return kText;
    }

    // Hands out what the console gives as a stream of bytes, for reading
    // formulas without a session.
    std::ptrdiff_t lies(HANDLE h, char* ziel, std::size_t n, Fehler& fehler) {
        while (vorrat_.empty()) {
            const Ergebnis e = lese(h, vorrat_, fehler, false);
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

// The console input a session reads, for the Ctrl+C handler, which the
// console calls on a thread of its own and hands no data of ours.
std::atomic<HANDLE> weckbar{nullptr};

// Ctrl+C while lines are typed. The console turns the key into this event
// (its processed input, which the line editing needs for Backspace and
// Enter), never into a character, and the read waiting for the line may or
// may not end with it: Windows ends it, Wine's console does not. So the
// handler puts a key of its own into the input, kWecker, which ends the read
// that waits or the next one at once, in either case, with no guess at when
// the event comes: the read itself tells the abandoned line. (Marked as an
// enhanced key, the console takes it for no second Ctrl+C.)
BOOL WINAPI strgC(DWORD art) {
    if (art != CTRL_C_EVENT) return FALSE; // Ctrl+Break and closing end the program
    INPUT_RECORD taste{};
    taste.EventType = KEY_EVENT;
    taste.Event.KeyEvent.bKeyDown = TRUE;
    taste.Event.KeyEvent.wRepeatCount = 1;
    taste.Event.KeyEvent.uChar.UnicodeChar = kWecker;
    taste.Event.KeyEvent.dwControlKeyState = ENHANCED_KEY;
    DWORD geschrieben = 0;
    if (const HANDLE ein = weckbar.load()) WriteConsoleInputW(ein, &taste, 1, &geschrieben);
    return TRUE;
}

// The lines typed at the console: a prompt, and the console's own line
// editing and history (its cooked mode, which hands over a line when Enter
// is pressed). Ctrl+Z and Enter at the start of a line end the input; Ctrl+C
// abandons the line being typed.
class KonsolenZeilen final : public plattform::Zeilenquelle {
  public:
    KonsolenZeilen(HANDLE ein, HANDLE aus, std::string_view prompt)
        : ein_(ein), aus_(aus), prompt_(prompt) {
        GetConsoleMode(ein_, &modus_);
        SetConsoleMode(ein_,
                       modus_ | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT);
        weckbar = ein_;
        SetConsoleCtrlHandler(strgC, TRUE);
    }
    ~KonsolenZeilen() override {
        SetConsoleCtrlHandler(strgC, FALSE);
        weckbar = nullptr;
        SetConsoleMode(ein_, modus_);
    }
    KonsolenZeilen(const KonsolenZeilen&) = delete;
    KonsolenZeilen& operator=(const KonsolenZeilen&) = delete;

    plattform::Gelesen lies(std::string_view& zeile, Fehler& fehler) override {
        using plattform::Gelesen;
        offen_.erase(0, abgegeben_);
        abgegeben_ = 0;
        for (;;) {
            // A read may bring more than one line, a long line comes in
            // several reads.
            if (const auto lf = offen_.find('\n'); lf != offen_.npos) {
                zeile = std::string_view(offen_).substr(0, lf);
                abgegeben_ = lf + 1;
                promptDa_ = false;
                return Gelesen::kZeile;
            }
            if (!promptDa_ && offen_.empty() && eingabe_.amZeilenanfang()) {
                if (!schreibeKonsole(aus_, prompt_, fehler)) {
                    fehler.was = "Fehler beim Schreiben";
                    return Gelesen::kFehler;
                }
                promptDa_ = true;
            }
            switch (eingabe_.lese(ein_, offen_, fehler, true)) {
            case Konsoleneingabe::kText:
            case Konsoleneingabe::kUnterbrochen: // kWecker follows and tells it
                continue;
            case Konsoleneingabe::kGeweckt:
                offen_.clear();
                eingabe_.neueZeile();
                promptDa_ = false;
                return Gelesen::kAbgebrochen;
            case Konsoleneingabe::kEnde:
                zeile = offen_;
                abgegeben_ = offen_.size();
                return Gelesen::kEnde;
            case Konsoleneingabe::kFehler:
                return Gelesen::kFehler;
            }
        }
    }

  private:
    const HANDLE ein_;
    const HANDLE aus_;
    const std::string prompt_;
    DWORD modus_ = 0;
    Konsoleneingabe eingabe_;
    std::string offen_;         // read, not yet handed out
    std::size_t abgegeben_ = 0; // of offen_, handed out with the last line
    bool promptDa_ = false;     // for the line being typed
};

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

bool schreibeAlles(int fd, std::string_view daten, Fehler& fehler) {
    if (daten.empty()) return true;
    const HANDLE h = handle(fd);
    if (!h) {
        fehler = systemFehler(ERROR_INVALID_HANDLE);
        return false;
    }
    if (istKonsole(h)) return schreibeKonsole(h, daten, fehler);
    while (!daten.empty()) {
        const auto n = static_cast<DWORD>(std::min<std::size_t>(daten.size(), 1u << 30));
        DWORD geschrieben = 0;
        if (!WriteFile(h, daten.data(), n, &geschrieben, nullptr)) {
            fehler = systemFehler(GetLastError());
            return false;
        }
        daten.remove_prefix(geschrieben);
    }
    return true;
}

std::ptrdiff_t lies(int fd, char* ziel, std::size_t n, Fehler& fehler) {
    const HANDLE h = handle(fd);
    if (!h) {
        fehler = systemFehler(ERROR_INVALID_HANDLE);
        return -1;
    }
    if (istKonsole(h)) return konsole(fd).lies(h, ziel, n, fehler);
    DWORD gelesen = 0;
    const auto hoechstens = static_cast<DWORD>(std::min<std::size_t>(n, 1u << 30));
    if (!ReadFile(h, ziel, hoechstens, &gelesen, nullptr)) {
        const DWORD code = GetLastError();
        // The writing end of the pipe has been closed: the end of the input.
        if (code == ERROR_BROKEN_PIPE || code == ERROR_PIPE_NOT_CONNECTED ||
            code == ERROR_HANDLE_EOF)
            return 0;
        fehler = systemFehler(code);
        return -1;
    }
    return static_cast<std::ptrdiff_t>(gelesen);
}

int oeffne(const std::string& name, Fehler& fehler) {
    const std::wstring breit = utf16(name);
    const HANDLE h = CreateFileW(breit.c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        fehler = systemFehler(GetLastError());
        // A folder cannot be opened as a file; say so rather than "access
        // denied" (Wine has no words of the system's for it).
        const DWORD art = GetFileAttributesW(breit.c_str());
        if (art != INVALID_FILE_ATTRIBUTES && (art & FILE_ATTRIBUTE_DIRECTORY))
            fehler.warum = std::strerror(EISDIR);
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(h), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(h);
        fehler = systemFehler(ERROR_TOO_MANY_OPEN_FILES);
    }
    return fd;
}

std::string keinSpeicher() {
    return systemFehler(ERROR_NOT_ENOUGH_MEMORY).warum;
}

bool terminal(int fd) {
    return istKonsole(handle(fd));
}

std::unique_ptr<Zeilenquelle> terminalZeilen(std::string_view prompt, Fehler&) {
    return std::make_unique<KonsolenZeilen>(handle(kEingabe), handle(kAusgabe), prompt);
}

} // namespace plattform
} // namespace tervano::cli
