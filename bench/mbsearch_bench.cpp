// mbstrchr, mbstrstr, mbstrncpy and mbstrcspn against the runtime's strchr,
// strstr, strncpy and strcspn on the same text in the same run.
//
// Texts of about 4 KiB: ASCII prose, and Japanese prose (Shift_JIS, EUC-JP
// and UTF-8, with characters whose Shift_JIS trail byte is 5C), each ending
// in the searched "|needle|". The runtime function runs on the same bytes;
// on Japanese text it is not exact (it may match trail bytes) and serves as
// the speed reference only. bench/ratios.py turns the JSON output into
// ratios.
#include <benchmark/benchmark.h>
#include <unicode/ucnv.h>

#include <cstring>
#include <string>
#include <vector>

#include "mbkit/codeset.h"
#include "mbkit/mbstring.h"

namespace {

// Upper limit for a whole text, tail included. Since register_pair() sizes its copy buffer from
// it, texts must stay below it.
constexpr size_t kTextBytes = 4096;
// The '|' that strchr and strcspn look for comes at the start of the tail, so a search has to
// cross the prose first.
constexpr const char *kTail = "|needle|";
// Matches one byte into the tail. The prose holds other n's, such as the one in "brown", which a
// search must reject.
constexpr const char *kPattern = "needle|";
constexpr const char *kSet = "|%";

// Adds whole units, so no character is split. The ASCII unit has 86 bytes: 47 copies and the
// 8-byte tail make 4050, while a 48th copy would go past the limit.
std::string repeat_to_size(const std::string &unit) {
    std::string text;
    while (text.size() + unit.size() + std::strlen(kTail) < kTextBytes)
        text += unit;
    return text + kTail;
}

std::string ascii_text() {
    return repeat_to_size(
        "The quick brown fox jumps over the lazy dog; pack my box with five "
        "dozen liquor jugs. ");
}

std::string japanese_text(const char *converter) {
    const std::string utf8 =
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88"
        "\xE3\x82\xA6\xE3\x82\xA7\xE3\x82\xA2\xE3\x81\xA7\xE8\xA1\xA8\xE3\x82\x92\xE8\xA1\xA8"
        "\xE7\xA4\xBA\xE3\x81\x97\xE3\x80\x81\xE8\x83\xBD\xE5\x8A\x9B\xE3\x82\x92\xE8\xAA\xBF"
        "\xE3\x81\xB9\xE3\x81\xBE\xE3\x81\x99\xE3\x80\x82 ABC 123 ";
    // Only the unit is converted. The repetition and the ASCII tail are added afterwards in the
    // target codeset.
    std::vector<char> out(utf8.size() * 3 + 1);
    UErrorCode status = U_ZERO_ERROR;
    int32_t len = ucnv_convert(converter, "UTF-8", out.data(), static_cast<int32_t>(out.size()),
                               utf8.data(), static_cast<int32_t>(utf8.size()), &status);
    // If ICU cannot convert the unit, the corpus keeps its name but holds the ASCII text.
    if (U_FAILURE(status)) return ascii_text();
    return repeat_to_size(std::string(out.data(), static_cast<size_t>(len)));
}

// Pairs a text with the codeset number that must be active while the mb functions read it.
struct Corpus {
    const char *name;
    int codeset;
    std::string text;
};

const std::vector<Corpus> &corpora() {
    // Built on the first call and kept until exit. The registered benchmarks hold pointers to
    // these elements, so the vector must not change afterwards.
    static const std::vector<Corpus> all = {
        {"western/ascii", 0, ascii_text()},
        {"utf8/ascii", 65, ascii_text()},
        {"sjis/ascii", 5, ascii_text()},
        {"sjis/japanese", 5, japanese_text("Shift_JIS")},
        {"eucjp/japanese", 4, japanese_text("EUC-JP")},
        {"utf8/japanese", 65, japanese_text("UTF-8")},
    };
    return all;
}

template <typename Fn>
void run(benchmark::State &state, const Corpus &corpus, Fn fn) {
    // The codeset is global state, so each run sets its own before timing starts. The runtime
    // functions go through the same path.
    mbsetcodeset(corpus.codeset);
    const char *s = corpus.text.c_str();
    for (auto _ : state)
        benchmark::DoNotOptimize(fn(s));
    // Credits the whole text to both sides of a pair, although a search stops within the tail.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(corpus.text.size()));
}

void register_pair(const std::string &fn, const Corpus &c) {
    // The lambdas run long after this function has returned, so they copy this pointer and n
    // rather than refer to locals.
    const Corpus *corpus = &c;
    // One byte less than the text, so strncpy meets no NUL: it neither pads nor terminates, and
    // the work is a plain copy.
    const size_t n = c.text.size() - 1;
    // Shared by the copy benchmarks. Being static, it outlives the registration and needs no
    // capture.
    static std::vector<char> dst(kTextBytes + 16);
    // Turns "" or "mb" into "strchr/utf8/ascii" or "mbstrchr/utf8/ascii", names that differ in the
    // prefix alone.
    auto name = [&](const char *prefix) { return std::string(prefix) + fn + "/" + c.name; };
    if (fn == "strchr") {
        benchmark::RegisterBenchmark(name("").c_str(), [corpus](benchmark::State &st) {
            run(st, *corpus, [](const char *s) { return std::strchr(s, '|'); });
        });
        benchmark::RegisterBenchmark(name("mb").c_str(), [corpus](benchmark::State &st) {
            run(st, *corpus, [](const char *s) { return mbstrchr(s, '|'); });
        });
    } else if (fn == "strstr") {
        benchmark::RegisterBenchmark(name("").c_str(), [corpus](benchmark::State &st) {
            run(st, *corpus, [](const char *s) { return std::strstr(s, kPattern); });
        });
        benchmark::RegisterBenchmark(name("mb").c_str(), [corpus](benchmark::State &st) {
            run(st, *corpus, [](const char *s) { return mbstrstr(s, kPattern); });
        });
    } else if (fn == "strncpy") {
        benchmark::RegisterBenchmark(name("").c_str(), [corpus, n](benchmark::State &st) {
            run(st, *corpus, [n](const char *s) { return std::strncpy(dst.data(), s, n); });
        });
        benchmark::RegisterBenchmark(name("mb").c_str(), [corpus, n](benchmark::State &st) {
            run(st, *corpus, [n](const char *s) { return mbstrncpy(dst.data(), s, n); });
        });
    } else {
        // Any name not matched above ends up as strcspn, so a new function needs its own branch.
        benchmark::RegisterBenchmark(name("").c_str(), [corpus](benchmark::State &st) {
            run(st, *corpus, [](const char *s) { return std::strcspn(s, kSet); });
        });
        benchmark::RegisterBenchmark(name("mb").c_str(), [corpus](benchmark::State &st) {
            run(st, *corpus, [](const char *s) { return mbstrcspn(s, kSet); });
        });
    }
}

}  // namespace

int main(int argc, char **argv) {
    // Registration has to be complete before RunSpecifiedBenchmarks(). The first corpora() call
    // also builds the texts here, outside any timing.
    for (const char *fn : {"strchr", "strstr", "strncpy", "strcspn"})
        for (const Corpus &c : corpora())
            register_pair(fn, c);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
