// The arithmetic Japanese conversions against glibc iconv(3) on the same
// 1 MiB of Japanese text: Shift_JIS -> EUC-JP, EUC-JP -> Shift_JIS and
// Shift_JIS -> ISO-2022-JP.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "codeset/legacy_cjk.h"

namespace {

namespace legacy = mbkit::legacy;

// Lines of 40 characters mixing hiragana (row 4), katakana (row 5), kanji
// (rows 16-46) and a little ASCII, in Shift_JIS; no half-width katakana and
// no 5C/7E, so that iconv's ISO-2022-JP and Shift_JIS tables accept it all.
std::string japanese_sjis(std::size_t size) {
    std::string text;
    unsigned step = 0;
    while (text.size() < size) {
        for (int col = 0; col < 40; ++col, ++step) {
            // 7 and 83 have no common factor, so the cell runs through all of 1 to 83 before
            // repeating. Row 4 of JIS X 0208 has just 83 characters, so a higher limit would reach
            // unassigned cells.
            int row = 0, cell = 1 + static_cast<int>(step * 7 % 83);
            switch (step % 5) {
                case 0:
                    row = 4;
                    break;
                case 1:
                    row = 5;
                    break;
                case 4:
                    text += static_cast<char>('a' + step % 26);
                    continue;
                default:
                    row = 16 + static_cast<int>(step / 5 % 31);
                    break;
            }
            int first = row + 0x20, second = cell + 0x20;
            // Two rows share a lead byte: the odd one takes the lower trail bytes, skipping 7F,
            // and the even one those from 9F up. In hexadecimal, row 4, cell 1 is 24 21, giving
            // lead 12 + 70 = 82 and trail 21 + 7E = 9F; row 5, cell 1 gives 83 40.
            const int lead = (first + 1) / 2 + (first < 0x5F ? 0x70 : 0xB0);
            const int trail = second + (first & 1 ? (second > 0x5F ? 0x20 : 0x1F) : 0x7E);
            text += static_cast<char>(lead);
            text += static_cast<char>(trail);
        }
        // Eight of any 40 consecutive steps are letters, so each line is 32 * 2 + 8 + 1 = 73
        // bytes, and the text ends with the first whole line that reaches size.
        text += '\n';
    }
    return text;
}

const std::string &sjis_text() {
    static const std::string text = japanese_sjis(1 << 20);
    return text;
}

const std::string &euc_text() {
    static const std::string text = [] {
        std::vector<char> out(2 * sjis_text().size() + 1);
        const std::size_t n =
            legacy::sjis_to_euc(sjis_text().c_str(), out.data(), out.size()).written;
        return std::string(out.data(), n);
    }();
    return text;
}

using Sized = legacy::Converted (*)(const char *, char *, std::size_t);

void run_ours(benchmark::State &state, Sized routine, const std::string &src, std::size_t factor) {
    std::vector<char> out(factor * src.size() + 8);
    for (auto _ : state) {
        benchmark::DoNotOptimize(routine(src.c_str(), out.data(), out.size()).written);
        // Makes the compiler treat the output buffer as read, so the stores stay in the timed
        // loop.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * src.size()));
}

void run_iconv(benchmark::State &state, const char *to, const char *from, const std::string &src,
               std::size_t factor) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        state.SkipWithError("iconv_open failed");
        return;
    }
    std::vector<char> out(factor * src.size() + 8);
    std::string in = src;
    for (auto _ : state) {
        // Puts the descriptor back in its initial shift state. The pointers and lengths below are
        // also set anew in each pass, because iconv advances them.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char *ip = in.data(), *op = out.data();
        std::size_t il = in.size(), ol = out.size();
        // The second call, without input, writes whatever returns the output to its initial state,
        // which a stateful encoding such as ISO-2022-JP may need. Only -1 is an error; other
        // results are counts.
        if (iconv(cd, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) ||
            iconv(cd, nullptr, nullptr, &op, &ol) == static_cast<std::size_t>(-1)) {
            state.SkipWithError("iconv rejected the text");
            break;
        }
        benchmark::DoNotOptimize(op);
        benchmark::ClobberMemory();
    }
    iconv_close(cd);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * src.size()));
}

void BM_SjisToEuc_Mbkit(benchmark::State &s) {
    run_ours(s, legacy::sjis_to_euc, sjis_text(), 2);
}
void BM_SjisToEuc_Iconv(benchmark::State &s) {
    run_iconv(s, "EUC-JP", "SHIFT_JIS", sjis_text(), 2);
}
void BM_EucToSjis_Mbkit(benchmark::State &s) {
    run_ours(s, legacy::euc_to_sjis, euc_text(), 1);
}
void BM_EucToSjis_Iconv(benchmark::State &s) {
    run_iconv(s, "SHIFT_JIS", "EUC-JP", euc_text(), 1);
}
void BM_SjisToJis_Mbkit(benchmark::State &s) {
    // Four double-byte characters and a letter take 9 bytes in Shift_JIS and 15 in ISO-2022-JP,
    // with two three-byte escapes, so a factor of 5 leaves ample room.
    run_ours(s, legacy::sjis_to_jis, sjis_text(), 5);
}
void BM_SjisToJis_Iconv(benchmark::State &s) {
    run_iconv(s, "ISO-2022-JP", "SHIFT_JIS", sjis_text(), 5);
}

BENCHMARK(BM_SjisToEuc_Mbkit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SjisToEuc_Iconv)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EucToSjis_Mbkit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EucToSjis_Iconv)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SjisToJis_Mbkit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SjisToJis_Iconv)->Unit(benchmark::kMicrosecond);

}  // namespace

// Stays outside the unnamed namespace because it defines main, which must be in the global one.
BENCHMARK_MAIN();
