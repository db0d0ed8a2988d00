// The stepping routine against two peers measured in the same run: strnlen
// (the floor for any walk that must stop at a NUL) and a plain ICU loop
// (U8_NEXT, asking u_getCombiningClass for every non-ASCII code point).
//
// Texts of about 64 KiB: English ASCII, Japanese UTF-8 (kanji and kana with
// ASCII and full-width punctuation), Vietnamese and French in decomposed
// form (many combining marks), and the Japanese text in Shift_JIS. Compare
// bytes_per_second of the rows of one text.
#include <benchmark/benchmark.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstring>
#include <string>

#include "codeset/registry.h"

namespace {

using mbkit::codeset::g_table;
using mbkit::codeset::kNoBound;

constexpr size_t kTextBytes = 64 * 1024;

std::string repeat_to_size(const std::string &unit) {
    std::string s;
    while (s.size() + unit.size() <= kTextBytes)
        s += unit;
    return s;
}

const std::string &ascii_text() {
    static const std::string s = repeat_to_size(
        "The quick brown fox jumps over the lazy dog; server programs convert their "
        "files (logs, mail, definitions) between codesets every day. 0123456789\n");
    return s;
}

const std::string &japanese_text() {
    static const std::string s = repeat_to_size(
        "日本語のテキストです。これは、ステッピングの速さを測るための文章です。"
        "漢字、ひらがな、カタカナが混じっています。サーバーは ICU 72 を使い、"
        "「文字」を一つずつ数えます。東京都千代田区1-2-3\n");
    return s;
}

const std::string &combining_text() {
    static const std::string s = [] {
        UErrorCode err = U_ZERO_ERROR;
        const icu::Normalizer2 *nfd = icu::Normalizer2::getNFDInstance(err);
        icu::UnicodeString src = icu::UnicodeString::fromUTF8(
            "Tiếng Việt có dấu: người, được, những. Café naïve, résumé à la crème brûlée. ");
        std::string out;
        nfd->normalize(src, err).toUTF8String(out);
        return repeat_to_size(out);
    }();
    return s;
}

const std::string &shift_jis_text() {
    static const std::string s = [] {
        const std::string &src = japanese_text();
        std::string out(src.size() * 2, '\0');
        UErrorCode err = U_ZERO_ERROR;
        int32_t n = ucnv_convert("Shift_JIS", "UTF-8", out.data(), static_cast<int32_t>(out.size()),
                                 src.data(), static_cast<int32_t>(src.size()), &err);
        out.resize(U_SUCCESS(err) ? static_cast<size_t>(n) : 0);
        return out;
    }();
    return s;
}

const std::string &text(int which) {
    switch (which) {
        case 0:
            return ascii_text();
        case 1:
            return japanese_text();
        case 2:
            return combining_text();
        default:
            return shift_jis_text();
    }
}

const char *const kTextNames[] = {"ascii", "japanese_utf8", "combining_utf8", "shift_jis"};

void finish(benchmark::State &state, const std::string &s, uint64_t chars) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.size()));
    state.SetLabel(kTextNames[state.range(0)]);
    state.counters["chars"] = static_cast<double>(chars);
}

void BM_strnlen(benchmark::State &state) {
    const std::string &s = text(static_cast<int>(state.range(0)));
    size_t n = 0;
    for (auto _ : state) {
        n = strnlen(s.c_str(), s.size() + 1);
        benchmark::DoNotOptimize(n);
    }
    finish(state, s, n);
}

// The plain ICU walk: characters are code points of combining class 0, the
// marks joining the character before them.
void BM_icu_u8_next(benchmark::State &state) {
    const std::string &s = text(static_cast<int>(state.range(0)));
    const auto *p = reinterpret_cast<const uint8_t *>(s.c_str());
    auto len = static_cast<int32_t>(s.size());
    uint64_t chars = 0;
    for (auto _ : state) {
        chars = 0;
        int32_t i = 0;
        while (i < len && p[i] != 0) {
            UChar32 c;
            U8_NEXT(p, i, len, c);
            if (c < 0) break;
            if (c >= 0x80 && u_getCombiningClass(c) != 0) continue;
            ++chars;
        }
        benchmark::DoNotOptimize(chars);
    }
    finish(state, s, chars);
}

// step() with the descriptor of one codeset.
template <int kId>
void BM_step(benchmark::State &state) {
    const std::string &s = text(static_cast<int>(state.range(0)));
    const auto &d = *g_table.by_id[kId];
    mbkit::codeset::Step st{};
    for (auto _ : state) {
        st = mbkit::codeset::step(d, s.c_str(), s.size(), kNoBound);
        benchmark::DoNotOptimize(st);
    }
    if (st.bytes != s.size()) state.SkipWithError("the walk stopped early");
    finish(state, s, st.chars);
}

// The same with a character bound, as the boundary-safe copies use it.
void BM_step_utf8_char_bound(benchmark::State &state) {
    const std::string &s = text(static_cast<int>(state.range(0)));
    mbkit::codeset::Step st{};
    for (auto _ : state) {
        st = mbkit::codeset::step_utf8(s.c_str(), kNoBound, 1000000);
        benchmark::DoNotOptimize(st);
    }
    finish(state, s, st.chars);
}

}  // namespace

// Western (single-byte), Shift_JIS and UTF-8 descriptors.
BENCHMARK(BM_strnlen)->DenseRange(0, 3);
BENCHMARK(BM_step<0>)->Name("BM_step_western")->Arg(0)->Arg(3);
BENCHMARK(BM_step<5>)->Name("BM_step_shift_jis")->Arg(0)->Arg(3);
BENCHMARK(BM_step<65>)->Name("BM_step_utf8")->DenseRange(0, 2);
BENCHMARK(BM_step_utf8_char_bound)->DenseRange(0, 2);
BENCHMARK(BM_icu_u8_next)->DenseRange(0, 2);

BENCHMARK_MAIN();
