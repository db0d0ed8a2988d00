// u8snprintf against the runtime's snprintf, and u8strtol against strtol, in
// the same run (utf8 mode on, UTF-8 native codeset, English default locale).
// Compare the pairs by their ratio: mbkit time / runtime time.
#include <benchmark/benchmark.h>
#include <unicode/locid.h>

#include <cstdio>
#include <cstdlib>

#include "codeset/registry.h"
#include "mbkit/codeset.h"
#include "mbkit/mode.h"
#include "mbkit/numparse.h"
#include "mbkit/print.h"

namespace {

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

// ---- floating point ----
void BM_FloatFormat_u8snprintf(benchmark::State &state) {
    double v = 1.25;
    for (auto _ : state) {
        // Halves are exact in binary, so no rounding error builds up: the first call formats 1.75
        // and 5.25.
        v += 0.5;
        benchmark::DoNotOptimize(u8snprintf(g_buffer, sizeof g_buffer, "%f %.2f", v, v * 3));
    }
}
void BM_FloatFormat_snprintf(benchmark::State &state) {
    double v = 1.25;
    for (auto _ : state) {
        v += 0.5;
        benchmark::DoNotOptimize(std::snprintf(g_buffer, sizeof g_buffer, "%f %.2f", v, v * 3));
    }
}
void BM_GeneralFormat_u8snprintf(benchmark::State &state) {
    double v = 1.25;
    for (auto _ : state) {
        // Growing by half each time takes %g through both of its styles: plain notation at first,
        // then exponents from about a million upwards.
        v *= 1.5;
        // Keeps the value finite and the work periodic: the 170th multiplication passes 1e30 and
        // starts the cycle again.
        if (v > 1e30) v = 1.25;
        benchmark::DoNotOptimize(u8snprintf(g_buffer, sizeof g_buffer, "%g", v));
    }
}
void BM_GeneralFormat_snprintf(benchmark::State &state) {
    double v = 1.25;
    for (auto _ : state) {
        v *= 1.5;
        if (v > 1e30) v = 1.25;
        benchmark::DoNotOptimize(std::snprintf(g_buffer, sizeof g_buffer, "%g", v));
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

// Each pair is registered side by side, so its two lines appear together in the output.
BENCHMARK(BM_IntegerFormat_u8snprintf);
BENCHMARK(BM_IntegerFormat_snprintf);
BENCHMARK(BM_StringFormat_u8snprintf);
BENCHMARK(BM_StringFormat_snprintf);
BENCHMARK(BM_FloatFormat_u8snprintf);
BENCHMARK(BM_FloatFormat_snprintf);
BENCHMARK(BM_GeneralFormat_u8snprintf);
BENCHMARK(BM_GeneralFormat_snprintf);
BENCHMARK(BM_ParseInteger_u8strtol);
BENCHMARK(BM_ParseInteger_strtol);

}  // namespace

int main(int argc, char **argv) {
    // Mode, codeset and default locale are process-wide settings. They are made once here, before
    // any benchmark runs, and stay out of the timings.
    u8setmode(1);
    mbsetcodeset(mbkit::codeset::kUtf8Id);
    UErrorCode status = U_ZERO_ERROR;
    // The program does not call setlocale, so the runtime stays in the "C" locale. English
    // likewise writes a decimal point, which keeps the two outputs comparable.
    icu::Locale::setDefault(icu::Locale("en_US"), status);
    // Removes the flags it knows from argv, so whatever is left afterwards is reported as
    // unrecognized and ends the program.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
