// u8snprintf against the runtime's snprintf, and u8strtol against strtol, in
// the same run (utf8 mode on, UTF-8 native codeset, English default locale).
// Compare the pairs by their ratio, mbkit time / runtime time:
//   print_bench --benchmark_format=json | bench/ratios.py
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench_main.h"
#include "mbkit/numparse.h"
#include "mbkit/print.h"

namespace {

// 200,000 calls per measurement.
constexpr benchmark::IterationCount kCalls = 200000;

// Output buffer shared by the formatting benchmarks. Both members of a pair write to the same
// address, so alignment cannot favour one.
char g_buffer[256];

// ---- integer formats ----
void BM_IntegerFormat_u8snprintf(benchmark::State &state) {
    int i = 0;
    for (auto _ : state) {
        // Changes the arguments in each iteration, so no call repeats the one before it. The first
        // gives "id=1 n=   42 x=0x000001 ll=-7" under the standard rules: the width of 8 includes
        // the 0x.
        ++i;
        benchmark::DoNotOptimize(
            u8snprintf(g_buffer, sizeof g_buffer, "id=%d n=%5u x=%#08x ll=%lld", i, 42u, i, -7LL));
    }
}
void BM_IntegerFormat_snprintf(benchmark::State &state) {
    int i = 0;
    for (auto _ : state) {
        ++i;
        benchmark::DoNotOptimize(std::snprintf(g_buffer, sizeof g_buffer,
                                               "id=%d n=%5u x=%#08x ll=%lld", i, 42u, i, -7LL));
    }
}

// ---- string formats ----
void BM_StringFormat_u8snprintf(benchmark::State &state) {
    for (auto _ : state) {
        // Covers a plain string, left-justified padding, a precision that cuts, and a character.
        // The accented word has 4 characters in 5 bytes, and "%.10s" reduces the third string to
        // "a longer t".
        benchmark::DoNotOptimize(u8snprintf(g_buffer, sizeof g_buffer, "%s: %-12s|%.10s|%c", "name",
                                            "caf\xC3\xA9", "a longer text here", 'z'));
    }
}
void BM_StringFormat_snprintf(benchmark::State &state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(g_buffer, sizeof g_buffer, "%s: %-12s|%.10s|%c",
                                               "name", "caf\xC3\xA9", "a longer text here", 'z'));
    }
}

// ---- floating point: %f, %e, %g and %.3g, one conversion per call ----
// Each pair formats the same sequence of values: a slowly growing value
// with a fraction, so every call has digits to round.
void float_loop(benchmark::State &state, int (*print)(const char *, double), const char *format) {
    double v = 1.25;
    for (auto _ : state) {
        v = v * 1.000113 + 0.37;
        if (v > 1e12) v = 1.25;
        benchmark::DoNotOptimize(print(format, v));
    }
}
int mb_print(const char *format, double v) {
    return u8snprintf(g_buffer, sizeof g_buffer, format, v);
}
int rt_print(const char *format, double v) {
    return std::snprintf(g_buffer, sizeof g_buffer, format, v);
}
void BM_Float_u8snprintf(benchmark::State &state, const char *format) {
    float_loop(state, mb_print, format);
}
void BM_Float_snprintf(benchmark::State &state, const char *format) {
    float_loop(state, rt_print, format);
}
// Two conversions of different forms in one call.
void BM_FloatPair_u8snprintf(benchmark::State &state) {
    double v = 1.25;
    for (auto _ : state) {
        v += 0.5;
        benchmark::DoNotOptimize(u8snprintf(g_buffer, sizeof g_buffer, "%f %.2e", v, v * 3));
    }
}
void BM_FloatPair_snprintf(benchmark::State &state) {
    double v = 1.25;
    for (auto _ : state) {
        v += 0.5;
        benchmark::DoNotOptimize(std::snprintf(g_buffer, sizeof g_buffer, "%f %.2e", v, v * 3));
    }
}

// ---- integer parsing, ASCII digits ----
const char *const kNumbers[] = {"12345", "987654321", "42", "2147483647", "7", "100000"};

void BM_ParseInteger_u8strtol(benchmark::State &state) {
    std::size_t i = 0;
    char *end = nullptr;
    for (auto _ : state) {
        // The 6 must equal the number of entries in kNumbers. Cycling through them varies the
        // length from 1 to 10 digits.
        benchmark::DoNotOptimize(u8strtol(kNumbers[i++ % 6], &end, 10));
        // The end pointer is a result as well, so storing it must count as used.
        benchmark::DoNotOptimize(end);
    }
}
void BM_ParseInteger_strtol(benchmark::State &state) {
    std::size_t i = 0;
    char *end = nullptr;
    for (auto _ : state) {
        // Same strings, order and base as the u8strtol loop, so the ratio reflects the parsers
        // alone.
        benchmark::DoNotOptimize(std::strtol(kNumbers[i++ % 6], &end, 10));
        benchmark::DoNotOptimize(end);
    }
}

BENCHMARK(BM_IntegerFormat_u8snprintf)->Iterations(kCalls);
BENCHMARK(BM_IntegerFormat_snprintf)->Iterations(kCalls);
BENCHMARK(BM_StringFormat_u8snprintf)->Iterations(kCalls);
BENCHMARK(BM_StringFormat_snprintf)->Iterations(kCalls);
BENCHMARK_CAPTURE(BM_Float_u8snprintf, f, "%f")->Iterations(kCalls);
BENCHMARK_CAPTURE(BM_Float_snprintf, f, "%f")->Iterations(kCalls);
BENCHMARK_CAPTURE(BM_Float_u8snprintf, e, "%e")->Iterations(kCalls);
BENCHMARK_CAPTURE(BM_Float_snprintf, e, "%e")->Iterations(kCalls);
BENCHMARK_CAPTURE(BM_Float_u8snprintf, g, "%g")->Iterations(kCalls);
BENCHMARK_CAPTURE(BM_Float_snprintf, g, "%g")->Iterations(kCalls);
BENCHMARK_CAPTURE(BM_Float_u8snprintf, g3, "%.3g")->Iterations(kCalls);
BENCHMARK_CAPTURE(BM_Float_snprintf, g3, "%.3g")->Iterations(kCalls);
BENCHMARK(BM_FloatPair_u8snprintf)->Iterations(kCalls);
BENCHMARK(BM_FloatPair_snprintf)->Iterations(kCalls);
BENCHMARK(BM_ParseInteger_u8strtol);
BENCHMARK(BM_ParseInteger_strtol);

}  // namespace

int main(int argc, char **argv) {
    return mbkit::bench::run_in_utf8_mode(argc, argv);
}
