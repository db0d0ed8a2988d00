// u8sscanf against the runtime's sscanf on "%d %s", measured in the same run.
// Compare the two lines' times: the ratio is what matters.
#include <benchmark/benchmark.h>
#include <unicode/locid.h>

#include <cstdio>

#include "mbkit/scan.h"

namespace {

constexpr const char *kInput = "12345 word\xC3\xA9";

void set_locale() {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en_US"), status);
}

void BM_runtime_sscanf(benchmark::State &state) {
    int n = 0;
    char word[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::sscanf(kInput, "%d %31s", &n, word));
        benchmark::ClobberMemory();
    }
}

void BM_u8sscanf(benchmark::State &state) {
    set_locale();
    int n = 0;
    char word[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(u8sscanf(kInput, "%d %31s", &n, word));
        benchmark::ClobberMemory();
    }
}

// Without a number: the engine alone, no ICU number formatter.
void BM_runtime_sscanf_strings(benchmark::State &state) {
    char a[32], b[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::sscanf(kInput, "%31s %31s", a, b));
        benchmark::ClobberMemory();
    }
}

void BM_u8sscanf_strings(benchmark::State &state) {
    char a[32], b[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(u8sscanf(kInput, "%31s %31s", a, b));
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_runtime_sscanf);
BENCHMARK(BM_u8sscanf);
BENCHMARK(BM_runtime_sscanf_strings);
BENCHMARK(BM_u8sscanf_strings);

}  // namespace

BENCHMARK_MAIN();
