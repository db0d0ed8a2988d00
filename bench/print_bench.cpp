// u8snprintf against the runtime's snprintf, and u8strtol against strtol, in
// the same run (utf8 mode on, UTF-8 native codeset, English default locale).
// Compare the pairs by their ratio, mbkit time / runtime time:
//   print_bench --benchmark_format=json | bench/ratios.py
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

// 200,000 calls per measurement.
constexpr benchmark::IterationCount kCalls = 200000;

char g_buffer[256];

// ---- integer formats ----
void BM_IntegerFormat_u8snprintf(benchmark::State &state) {
    int i = 0;
    for (auto _ : state) {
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
template <typename Print>
void float_loop(benchmark::State &state, const char *format, Print print) {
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
void BM_Fixed_u8snprintf(benchmark::State &state) {
    float_loop(state, "%f", mb_print);
}
void BM_Fixed_snprintf(benchmark::State &state) {
    float_loop(state, "%f", rt_print);
}
void BM_Scientific_u8snprintf(benchmark::State &state) {
    float_loop(state, "%e", mb_print);
}
void BM_Scientific_snprintf(benchmark::State &state) {
    float_loop(state, "%e", rt_print);
}
void BM_General_u8snprintf(benchmark::State &state) {
    float_loop(state, "%g", mb_print);
}
void BM_General_snprintf(benchmark::State &state) {
    float_loop(state, "%g", rt_print);
}
void BM_General3_u8snprintf(benchmark::State &state) {
    float_loop(state, "%.3g", mb_print);
}
void BM_General3_snprintf(benchmark::State &state) {
    float_loop(state, "%.3g", rt_print);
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
        benchmark::DoNotOptimize(u8strtol(kNumbers[i++ % 6], &end, 10));
        benchmark::DoNotOptimize(end);
    }
}
void BM_ParseInteger_strtol(benchmark::State &state) {
    std::size_t i = 0;
    char *end = nullptr;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtol(kNumbers[i++ % 6], &end, 10));
        benchmark::DoNotOptimize(end);
    }
}

BENCHMARK(BM_IntegerFormat_u8snprintf)->Iterations(kCalls);
BENCHMARK(BM_IntegerFormat_snprintf)->Iterations(kCalls);
BENCHMARK(BM_StringFormat_u8snprintf)->Iterations(kCalls);
BENCHMARK(BM_StringFormat_snprintf)->Iterations(kCalls);
BENCHMARK(BM_Fixed_u8snprintf)->Iterations(kCalls);
BENCHMARK(BM_Fixed_snprintf)->Iterations(kCalls);
BENCHMARK(BM_Scientific_u8snprintf)->Iterations(kCalls);
BENCHMARK(BM_Scientific_snprintf)->Iterations(kCalls);
BENCHMARK(BM_General_u8snprintf)->Iterations(kCalls);
BENCHMARK(BM_General_snprintf)->Iterations(kCalls);
BENCHMARK(BM_General3_u8snprintf)->Iterations(kCalls);
BENCHMARK(BM_General3_snprintf)->Iterations(kCalls);
BENCHMARK(BM_FloatPair_u8snprintf)->Iterations(kCalls);
BENCHMARK(BM_FloatPair_snprintf)->Iterations(kCalls);
BENCHMARK(BM_ParseInteger_u8strtol);
BENCHMARK(BM_ParseInteger_strtol);

}  // namespace

int main(int argc, char **argv) {
    u8setmode(1);
    mbsetcodeset(mbkit::codeset::kUtf8Id);
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en_US"), status);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
