// mbstricmp against the runtime's strcasecmp, measured in the same run on the
// same strings: ASCII text with the native codeset single-byte, UTF-8 and
// Shift_JIS, and Japanese text in UTF-8 and Shift_JIS. The two strings of a
// pair are equal except for case, so the whole of both is compared.
#include <benchmark/benchmark.h>
#include <strings.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "mbkit/codeset.h"
#include "mbkit/mbstring.h"

namespace {

constexpr int kWestern = 0, kShiftJis = 5, kUtf8 = 65;

// Text of at least len bytes made of whole copies of unit.
std::string repeat(const std::string &unit, std::size_t len) {
    std::string s;
    while (s.size() < len)
        s += unit;
    return s;
}

struct Pair {
    std::string a, b;
};

// Each pair is built once and shared by the peer and mbstricmp, so both see
// the same addresses (the runtime's speed depends on the strings' alignment).
Pair make_ascii_pair(std::size_t len) {
    return {repeat("The quick brown fox jumps over the lazy dog. ", len).substr(0, len),
            repeat("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG. ", len).substr(0, len)};
}

// 日本語のテキスト "Text" 12: kana and kanji with a few ASCII words between.
Pair make_japanese_pair(int codeset, std::size_t len) {
    if (codeset == kUtf8)
        return {repeat("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD"
                       "\xE3\x82\xB9\xE3\x83\x88 Text 12 ",
                       len),
                repeat("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD"
                       "\xE3\x82\xB9\xE3\x83\x88 TEXT 12 ",
                       len)};
    return {
        repeat("\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67 Text 12 ", len),
        repeat("\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67 TEXT 12 ", len)};
}

const Pair &ascii_pair(std::size_t len) {
    static std::map<std::size_t, Pair> pairs;
    auto it = pairs.find(len);
    if (it == pairs.end()) it = pairs.emplace(len, make_ascii_pair(len)).first;
    return it->second;
}

const Pair &japanese_pair(int codeset, std::size_t len) {
    static std::map<std::pair<int, std::size_t>, Pair> pairs;
    auto key = std::make_pair(codeset, len);
    auto it = pairs.find(key);
    if (it == pairs.end()) it = pairs.emplace(key, make_japanese_pair(codeset, len)).first;
    return it->second;
}

void run_strcasecmp(benchmark::State &state, const Pair &p) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(strcasecmp(p.a.c_str(), p.b.c_str()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * p.a.size()));
}

void run_mbstricmp(benchmark::State &state, int codeset, const Pair &p) {
    int previous = mbsetcodeset(codeset);
    for (auto _ : state) {
        benchmark::DoNotOptimize(mbstricmp(p.a.c_str(), p.b.c_str()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * p.a.size()));
    mbsetcodeset(previous);
}

void BM_strcasecmp_ascii(benchmark::State &state) {
    run_strcasecmp(state, ascii_pair(static_cast<std::size_t>(state.range(0))));
}

template <int Codeset>
void BM_mbstricmp_ascii(benchmark::State &state) {
    run_mbstricmp(state, Codeset, ascii_pair(static_cast<std::size_t>(state.range(0))));
}

template <int Codeset>
void BM_strcasecmp_japanese(benchmark::State &state) {
    run_strcasecmp(state, japanese_pair(Codeset, static_cast<std::size_t>(state.range(0))));
}

template <int Codeset>
void BM_mbstricmp_japanese(benchmark::State &state) {
    run_mbstricmp(state, Codeset, japanese_pair(Codeset, static_cast<std::size_t>(state.range(0))));
}

// The machine may be shared: each figure is the fastest of several
// repetitions, which is the least disturbed one.
double fastest(const std::vector<double> &v) {
    return *std::min_element(v.begin(), v.end());
}

#define MBKIT_SIZES              \
    RangeMultiplier(4)           \
        ->Range(16, 4096)        \
        ->Repetitions(7)         \
        ->ReportAggregatesOnly() \
        ->ComputeStatistics("min", fastest)

BENCHMARK(BM_strcasecmp_ascii)->MBKIT_SIZES;
BENCHMARK(BM_mbstricmp_ascii<kWestern>)->Name("BM_mbstricmp_ascii/western")->MBKIT_SIZES;
BENCHMARK(BM_mbstricmp_ascii<kUtf8>)->Name("BM_mbstricmp_ascii/utf8")->MBKIT_SIZES;
BENCHMARK(BM_mbstricmp_ascii<kShiftJis>)->Name("BM_mbstricmp_ascii/sjis")->MBKIT_SIZES;
BENCHMARK(BM_strcasecmp_japanese<kUtf8>)->Name("BM_strcasecmp_japanese/utf8")->MBKIT_SIZES;
BENCHMARK(BM_mbstricmp_japanese<kUtf8>)->Name("BM_mbstricmp_japanese/utf8")->MBKIT_SIZES;
BENCHMARK(BM_strcasecmp_japanese<kShiftJis>)->Name("BM_strcasecmp_japanese/sjis")->MBKIT_SIZES;
BENCHMARK(BM_mbstricmp_japanese<kShiftJis>)->Name("BM_mbstricmp_japanese/sjis")->MBKIT_SIZES;

}  // namespace

BENCHMARK_MAIN();
