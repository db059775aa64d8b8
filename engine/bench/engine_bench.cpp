// SPDX-License-Identifier: GPL-3.0-or-later
// Time per calculation request, beside muparser defining and evaluating the
// same formulas once each, as a calculator does for a freshly typed formula.
//
//   engine_bench [--benchmark_filter=...]
#include "tervano/rechner.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <string>

namespace {

// One formula in tervano's syntax with its memory text, beside the same calculation written for
// muparser.
struct Typisch {
    const char16_t* formel;
    const char16_t* speicher;
    const char* muparser; // the same calculation in muparser's syntax
};

// Angles differ (gon against radians); the work is what counts here.
constexpr Typisch kTypisch[] = {
    {u"2*(3+4)-5/2", u"", "2*(3+4)-5/2"},
    {u"SIN(50)^2+COS(50)^2", u"", "sin(50)^2+cos(50)^2"},
    {u"M*RHO/2", u" 12.5", "M*RHO/2"},
    {u"SQR(2)*SQR(2)-FAK(5)\\7", u"", "sqrt(2)*sqrt(2)-rint(120/7)"},
    {u"-(12.5-3)*1E-3+ATN(1)", u"", "-(12.5-3)*1E-3+atan(1)"},
};

// A single Rechner serves every iteration, so only berechne is timed; state.range(0) picks the row
// of kTypisch.
void Tervano_Typisch(benchmark::State& state) {
    const auto& t = kTypisch[state.range(0)];
    tervano::Rechner r;
    for (auto _ : state)
        benchmark::DoNotOptimize(r.berechne(t.formel, t.speicher));
}
// DenseRange(0, 4) makes one run for each of the five rows of kTypisch.
BENCHMARK(Tervano_Typisch)->DenseRange(0, 4);

void Muparser_Typisch(benchmark::State& state) {
    const auto& t = kTypisch[state.range(0)];
    for (auto _ : state) {
        // The parser is built, given its names and its expression inside the loop, so each
        // iteration pays for defining and parsing as well as evaluating.
        mu::Parser p;
        double m = 12.5;
        p.DefineVar("M", &m);
        p.DefineConst("RHO", 63.6619772367582);
        p.SetExpr(t.muparser);
        benchmark::DoNotOptimize(p.Eval());
    }
}
BENCHMARK(Muparser_Typisch)->DenseRange(0, 4);

// With terme = 3 this gives "1+1+1"; with terme of 1 or less the loop does not run and the result
// is "1".
std::u16string summe(int terme) {
    std::u16string s = u"1";
    for (int i = 1; i < terme; ++i)
        s += u"+1";
    return s;
}

void Tervano_Summe1000(benchmark::State& state) {
    const auto f = summe(1000);
    tervano::Rechner r;
    for (auto _ : state)
        benchmark::DoNotOptimize(r.berechne(f, u""));
}
BENCHMARK(Tervano_Summe1000);

void Muparser_Summe1000(benchmark::State& state) {
    std::string f = "1";
    for (int i = 1; i < 1000; ++i)
        f += "+1";
    for (auto _ : state) {
        mu::Parser p;
        p.SetExpr(f);
        benchmark::DoNotOptimize(p.Eval());
    }
}
BENCHMARK(Muparser_Summe1000);

// About 32,000 characters with thousands of operations of every group.
std::u16string gemischt() {
    std::u16string s;
    const char16_t* teile[] = {u"2^2", u"3*4/2", u"7\\2", u"SIN(50)", u"(1.5-0.5)", u"ABS(-3)"};
    // The first part has no sign before it, then "+" and "-" alternate; the loop stops once the
    // text reaches 31900 characters, and the last part adds at most ten, so the length stays below
    // 31910.
    for (int i = 0; s.size() < 31900; ++i) {
        if (i) s += (i % 2) ? u"+" : u"-";
        s += teile[i % 6];
    }
    return s;
}

void Tervano_Lang32000(benchmark::State& state) {
    const auto f = gemischt();
    tervano::Rechner r;
    state.counters["Zeichen"] = static_cast<double>(f.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(r.berechne(f, u""));
}
BENCHMARK(Tervano_Lang32000);

void Tervano_Klammern2000(benchmark::State& state) {
    // 2000 opening brackets, then each "+1)" closes one, so the nesting is 2000 deep; with 2
    // instead the text would be "((1+1)+1)".
    std::u16string f(2000, u'(');
    f += u"1";
    for (int i = 0; i < 2000; ++i)
        f += u"+1)";
    tervano::Rechner r;
    for (auto _ : state)
        benchmark::DoNotOptimize(r.berechne(f, u""));
}
BENCHMARK(Tervano_Klammern2000);

} // namespace

BENCHMARK_MAIN();
