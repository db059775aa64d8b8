// tervano-calc: the calculator's engine for scripts and batch work.
//
//   tervano-calc [--memory TEXT] [FORMULA ...]
//
// Prints, for each formula, the formula box's text after the calculation, a
// TAB and the message. Without FORMULA it reads one formula a line from
// standard input.
#include "tervano/rechner.h"
#include "tervano/text.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kUsage =
    "Aufruf: tervano-calc [--memory TEXT] [FORMEL ...]\n"
    "Berechnet jede FORMEL wie die Eingabetaste im Formelfeld und gibt je Formel\n"
    "eine Zeile aus: den Text des Formelfelds danach, einen Tabulator, die Meldung.\n"
    "Ohne FORMEL wird je Zeile der Standardeingabe eine Formel gelesen.\n"
    "  --memory TEXT  Inhalt des Speichers (M), leer ohne Angabe\n"
    "  --help         diese Hilfe\n"
    "Formeln, die mit \"--\" beginnen, stehen nach einem \"--\".\n"
    "Rückgabe: 0 wenn jede Meldung \"ok\" war, 1 sonst, 2 bei falschem Aufruf.\n";

class Ausgabe {
  public:
    explicit Ausgabe(std::FILE* f) : f_(f) {}
    ~Ausgabe() { flush(); }
    Ausgabe(const Ausgabe&) = delete;
    Ausgabe& operator=(const Ausgabe&) = delete;
    void zeile(const tervano::Berechnung& b) {
        puffer_ += tervano::toUtf8(b.formelbox);
        puffer_ += '\t';
        puffer_ += tervano::toUtf8(b.meldung);
        puffer_ += '\n';
        if (puffer_.size() > (1u << 16)) flush();
    }
    void flush() {
        std::fwrite(puffer_.data(), 1, puffer_.size(), f_);
        std::fflush(f_);
        puffer_.clear();
    }

  private:
    std::FILE* f_;
    std::string puffer_;
};

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> formeln;
    std::string_view speicher;
    bool nurFormeln = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (!nurFormeln && a == "--help") {
            std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
            return 0;
        }
        if (!nurFormeln && a == "--memory") {
            if (i + 1 >= argc) {
                std::fputs("tervano-calc: --memory braucht einen TEXT\n", stderr);
                std::fwrite(kUsage.data(), 1, kUsage.size(), stderr);
                return 2;
            }
            speicher = argv[++i];
        } else if (!nurFormeln && a.starts_with("--memory=")) {
            speicher = a.substr(9);
        } else if (!nurFormeln && a == "--") {
            nurFormeln = true;
        } else if (!nurFormeln && a.size() > 1 && a.starts_with("--")) {
            std::fprintf(stderr, "tervano-calc: unbekannte Option %s\n", argv[i]);
            std::fwrite(kUsage.data(), 1, kUsage.size(), stderr);
            return 2;
        } else {
            formeln.push_back(a);
        }
    }

    tervano::Rechner rechner;
    const tervano::Text memory = tervano::fromUtf8(speicher);
    Ausgabe aus(stdout);
    bool alleOk = true;
    auto rechne = [&](std::string_view formel) {
        const auto b = rechner.berechne(tervano::fromUtf8(formel), memory);
        alleOk = alleOk && b.ok();
        aus.zeile(b);
    };

    if (!formeln.empty()) {
        for (auto f : formeln)
            rechne(f);
        return alleOk ? 0 : 1;
    }
    std::string zeile;
    std::vector<char> block(1 << 16);
    std::size_t n;
    bool offen = false; // a line has begun that has no line feed yet
    bool anfang = true;
    while ((n = std::fread(block.data(), 1, block.size(), stdin)) > 0) {
        std::string_view rest(block.data(), n);
        // Files saved on Windows often begin with a byte order mark; it is no
        // part of the first formula.
        if (anfang && rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
        anfang = false;
        for (std::size_t lf; (lf = rest.find('\n')) != std::string_view::npos;) {
            zeile.append(rest.substr(0, lf));
            if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
            rechne(zeile);
            zeile.clear();
            offen = false;
            rest.remove_prefix(lf + 1);
        }
        zeile.append(rest);
        offen = offen || !rest.empty();
    }
    if (offen) {
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        rechne(zeile);
    }
    return alleOk ? 0 : 1;
}
