// The settings of the formatted I/O benchmarks (utf8 mode on, UTF-8 native
// codeset, English default locale) and the Google Benchmark run.
#pragma once

#include <benchmark/benchmark.h>
#include <unicode/locid.h>

#include "codeset/registry.h"
#include "mbkit/codeset.h"
#include "mbkit/mode.h"

namespace mbkit::bench {

inline int run_in_utf8_mode(int argc, char **argv) {
    u8setmode(1);
    mbsetcodeset(codeset::kUtf8Id);
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en_US"), status);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace mbkit::bench
