// u8sscanf against the runtime's sscanf, measured in the same run (utf8 mode
// on, UTF-8 native codeset, English default locale), 200,000 calls each.
// Compare the pairs by their ratio, mbkit time / runtime time:
//   scan_bench --benchmark_format=json | bench/ratios.py
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench_main.h"
#include "mbkit/scan.h"

namespace {

constexpr benchmark::IterationCount kCalls = 200000;

constexpr const char *kInput = "12345 word\xC3\xA9";
const char *const kReals[] = {"3.14159", "-0.000123", "2718.28", "1", "6.02e23", "-42.5"};

void BM_IntString_u8sscanf(benchmark::State &state) {
    int n = 0;
    char word[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(u8sscanf(kInput, "%d %31s", &n, word));
        benchmark::ClobberMemory();
    }
}
void BM_IntString_sscanf(benchmark::State &state) {
    int n = 0;
    char word[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::sscanf(kInput, "%d %31s", &n, word));
        benchmark::ClobberMemory();
    }
}

void BM_Double_u8sscanf(benchmark::State &state) {
    double v = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(u8sscanf(kReals[i++ % 6], "%lf", &v));
        benchmark::ClobberMemory();
    }
}
void BM_Double_sscanf(benchmark::State &state) {
    double v = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::sscanf(kReals[i++ % 6], "%lf", &v));
        benchmark::ClobberMemory();
    }
}

// Without a number: the engine alone, no ICU number formatter.
void BM_Strings_u8sscanf(benchmark::State &state) {
    char a[32], b[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(u8sscanf(kInput, "%31s %31s", a, b));
        benchmark::ClobberMemory();
    }
}
void BM_Strings_sscanf(benchmark::State &state) {
    char a[32], b[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::sscanf(kInput, "%31s %31s", a, b));
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_IntString_u8sscanf)->Iterations(kCalls);
BENCHMARK(BM_IntString_sscanf)->Iterations(kCalls);
BENCHMARK(BM_Double_u8sscanf)->Iterations(kCalls);
BENCHMARK(BM_Double_sscanf)->Iterations(kCalls);
BENCHMARK(BM_Strings_u8sscanf)->Iterations(kCalls);
BENCHMARK(BM_Strings_sscanf)->Iterations(kCalls);

}  // namespace

int main(int argc, char **argv) {
    return mbkit::bench::run_in_utf8_mode(argc, argv);
}
