// mbconvert against two peers measured in the same run: a direct
// ucnv_convertEx loop with its converters kept open, and iconv(3) with its
// descriptor kept open. Short strings (100 bytes) show what opening two ICU
// converters per call costs; long strings (1 MiB) show the conversion itself.
// The ICU peer that opens its converters on every call isolates that cost.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unicode/ucnv.h>

#include <cstring>
#include <string>
#include <vector>

#include "mbkit/convert.h"

namespace {

// Ties the three naming schemes for one conversion together. The members of a row must describe
// the same two codesets, since all four benchmarks of a row are compared with one another.
struct Pair {
    const char *label;
    int from;
    int to;
    // Besides opening the ICU converter, this name decides the codeset japanese_text() produces,
    // so the mbconvert and iconv runs depend on it too.
    const char *icu_from;
    const char *icu_to;
    const char *iconv_from;
    const char *iconv_to;
};

constexpr Pair kPairs[] = {
    {"sjis_to_utf8", 5, 65, "Shift_JIS", "UTF-8", "SHIFT_JIS", "UTF-8"},
    {"utf8_to_sjis", 65, 5, "UTF-8", "Shift_JIS", "UTF-8", "SHIFT_JIS"},
    {"eucjp_to_utf8", 4, 65, "EUC-JP", "UTF-8", "EUC-JP", "UTF-8"},
    {"sjis_to_eucjp", 5, 4, "Shift_JIS", "EUC-JP", "SHIFT_JIS", "EUC-JP"},
};

// UTF-8 text of 20 three-byte characters and 18 ASCII bytes: 78 bytes here, and 58 in a codeset
// that spends two bytes on each Japanese character.
constexpr const char *kSample =
    "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87\xE7\xAB\xA0\xE3\x81\xA8 "
    "ASCII text 123, \xE6\xBC\xA2\xE5\xAD\x97\xE3\x81\xA8\xE3\x81\x8B\xE3\x81\xAA\xE3\x81\xAE"
    "\xE6\xB7\xB7\xE5\x9C\xA8\xE3\x80\x82\xE3\x82\xAB\xE3\x82\xBF\xE3\x82\xAB\xE3\x83\x8A\n";

std::string icu_convert(const char *from, const char *to, const std::string &src) {
    UErrorCode status = U_ZERO_ERROR;
    // Three output bytes per input byte leave ample room for the UTF-8 to two-byte conversions
    // asked for here.
    std::string out(src.size() * 3 + 1, '\0');
    int32_t n = ucnv_convert(to, from, out.data(), static_cast<int32_t>(out.size()), src.data(),
                             static_cast<int32_t>(src.size()), &status);
    // A failed conversion yields an empty string, because the count ICU returns then does not
    // describe usable output.
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(n) : 0);
    return out;
}

// Japanese text of about size bytes in the codeset of ICU name, cut at a
// character boundary of the UTF-8 sample.
std::string japanese_text(const char *icu_name, std::size_t size) {
    std::string utf8;
    const std::size_t sample = std::strlen(kSample);
    // Whole copies keep characters intact and the result at or below size: 100 gives one copy of
    // 78 bytes, as a second would reach 156.
    while (utf8.size() + sample <= size)
        utf8 += kSample;
    for (std::size_t i = 0; utf8.size() < size && i < sample; ++i) {
        if (static_cast<unsigned char>(kSample[i]) >= 0x80) break;
        utf8 += kSample[i];
    }
    return std::strcmp(icu_name, "UTF-8") == 0 ? utf8 : icu_convert("UTF-8", icu_name, utf8);
}

void report(benchmark::State &state, std::size_t bytes) {
    // Counts input bytes as actually built, not the nominal size in the benchmark's name. The
    // "100" Shift_JIS text has 58 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_mbconvert(benchmark::State &state, const Pair &pair, std::size_t size) {
    std::string src = japanese_text(pair.icu_from, size);
    // mbconvert is given no output size, so the buffer has to cover the worst growth beforehand:
    // three bytes for each source byte plus the terminator.
    std::vector<char> out(3 * src.size() + 1);
    for (auto _ : state) {
        mbconvert(src.c_str(), pair.from, out.data(), pair.to);
        benchmark::DoNotOptimize(out.data());
    }
    report(state, src.size());
}

void icu_loop(UConverter *from, UConverter *to, const std::string &src, std::vector<char> &out) {
    char *target = out.data();
    const char *source = src.data();
    // ICU converts through UTF-16 in this small buffer, refilling it as often as needed, so 1 MiB
    // of input passes through 1024 units. Equal ps and pt mean the pivot starts empty.
    UChar pivot[1024];
    UChar *ps = pivot, *pt = pivot;
    UErrorCode status = U_ZERO_ERROR;
    // The target converter comes first in this call. The limit stops one byte short of the
    // buffer's end to leave room for the NUL, and the first flag resets both converters, so
    // kept-open ones carry no state into the next iteration.
    ucnv_convertEx(to, from, &target, out.data() + out.size() - 1, &source, src.data() + src.size(),
                   pivot, &ps, &pt, pivot + 1024, true, false, &status);
    *target = '\0';
}

void BM_icu_kept_open(benchmark::State &state, const Pair &pair, std::size_t size) {
    std::string src = japanese_text(pair.icu_from, size);
    std::vector<char> out(3 * src.size() + 1);
    UErrorCode status = U_ZERO_ERROR;
    // Opened before the timed loop, so the measured time is that of icu_loop() alone.
    UConverter *from = ucnv_open(pair.icu_from, &status);
    UConverter *to = ucnv_open(pair.icu_to, &status);
    for (auto _ : state) {
        icu_loop(from, to, src, out);
        benchmark::DoNotOptimize(out.data());
    }
    ucnv_close(to);
    ucnv_close(from);
    report(state, src.size());
}

void BM_icu_open_per_call(benchmark::State &state, const Pair &pair, std::size_t size) {
    std::string src = japanese_text(pair.icu_from, size);
    std::vector<char> out(3 * src.size() + 1);
    for (auto _ : state) {
        UErrorCode status = U_ZERO_ERROR;
        // Opening and closing sit inside the timed loop around the same icu_loop(), so the
        // difference from BM_icu_kept_open is the cost of the converters.
        UConverter *from = ucnv_open(pair.icu_from, &status);
        UConverter *to = ucnv_open(pair.icu_to, &status);
        icu_loop(from, to, src, out);
        ucnv_close(to);
        ucnv_close(from);
        benchmark::DoNotOptimize(out.data());
    }
    report(state, src.size());
}

void BM_iconv(benchmark::State &state, const Pair &pair, std::size_t size) {
    std::string src = japanese_text(pair.icu_from, size);
    std::vector<char> out(3 * src.size() + 1);
    iconv_t cd = iconv_open(pair.iconv_to, pair.iconv_from);
    // iconv_open reports failure as -1 cast to the descriptor type, not as null.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        state.SkipWithError("iconv_open failed");
        return;
    }
    for (auto _ : state) {
        // A call without input returns the descriptor to its initial state, which stands in for
        // reopening it.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // iconv advances both pointers and lowers both counts, so they are set afresh in each
        // iteration.
        char *in = src.data();
        std::size_t in_left = src.size();
        char *target = out.data();
        std::size_t out_left = out.size() - 1;
        iconv(cd, &in, &in_left, &target, &out_left);
        *target = '\0';
        benchmark::DoNotOptimize(out.data());
    }
    iconv_close(cd);
    report(state, src.size());
}

int register_all() {
    constexpr std::size_t kSizes[] = {100, 1 << 20};
    for (const Pair &pair : kPairs) {
        for (std::size_t size : kSizes) {
            // Gives names such as "mbconvert/sjis_to_utf8/100", so the four contenders for one
            // pair and size differ in the prefix alone.
            std::string suffix = std::string(pair.label) + "/" + std::to_string(size);
            benchmark::RegisterBenchmark(("mbconvert/" + suffix).c_str(), BM_mbconvert, pair, size);
            benchmark::RegisterBenchmark(("icu_kept_open/" + suffix).c_str(), BM_icu_kept_open,
                                         pair, size);
            benchmark::RegisterBenchmark(("icu_open_per_call/" + suffix).c_str(),
                                         BM_icu_open_per_call, pair, size);
            benchmark::RegisterBenchmark(("iconv/" + suffix).c_str(), BM_iconv, pair, size);
        }
    }
    return 0;
}

// The initializer exists for its side effect: it registers the benchmarks before main() starts to
// run them.
const int kRegistered = register_all();

}  // namespace

BENCHMARK_MAIN();
