// Every legacy conversion over the input, unbounded and with a small cap
// taken from the first byte: no crash, nothing written beyond cap, output
// terminated; the sized ISO-2022-JP block routine equal to the terminated
// ones behind an escape sequence into its mode; the one-walk full-block
// routine equal to the block splitter followed by the block routine; the
// detector over the same bytes as a stream.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "codeset/legacy_cjk.h"
#include "mbkit/legacy.h"
#include "textio/iso2022_blocks.h"

namespace {

namespace legacy = mbkit::legacy;
using Sized = legacy::Converted (*)(const char *, char *, std::size_t);

const Sized kRoutines[] = {legacy::sjis_to_euc,   legacy::euc_to_sjis,  legacy::sjis_to_jis,
                           legacy::jis_to_sjis,   legacy::jis_to_euc,   legacy::euc_to_jis,
                           legacy::big5_to_euctw, legacy::euctw_to_big5};

constexpr char kSentinel = '\xA5';

void check_sized(Sized routine, const std::string &src, std::size_t cap) {
    std::vector<char> out(cap + 16, kSentinel);
    const std::size_t n = routine(src.c_str(), out.data(), cap).written;
    for (std::size_t i = cap; i < out.size(); ++i)
        if (out[i] != kSentinel) std::abort();
    if (cap != 0 && (n >= cap || out[n] != '\0')) std::abort();
}

// jis_block_to over the text up to its first NUL, from either mode.
void check_jis_block(const std::string &src) {
    const std::string text(src.c_str());
    for (bool two_byte : {false, true}) {
        const std::string behind = (two_byte ? "\x1B$B" : "") + text;
        for (bool to_euc : {false, true}) {
            std::vector<char> want(mbkit::codeset::converted_room(behind.size())),
                got(text.size() + 1);
            const legacy::Converted full =
                to_euc ? legacy::jis_to_euc(behind.c_str(), want.data(), legacy::kUnbounded)
                       : legacy::jis_to_sjis(behind.c_str(), want.data(), legacy::kUnbounded);
            const std::size_t n = full.written;
            if (!full.complete) std::abort();
            const std::size_t m =
                legacy::jis_block_to(to_euc, text.data(), text.size(), two_byte, got.data());
            if (m != n || std::memcmp(got.data(), want.data(), n) != 0) std::abort();
        }
    }
}

// The state a splitter hands on, as the prefix of the block taken next.
std::string next_prefix(mbkit::textio::Iso2022Blocks b) {
    b.take("A", 1, true);
    return b.prefix();
}

// jis_full_block_to over the input as a full block, after each G0
// designation, against the splitter's cut followed by jis_block_to.
void check_jis_full_block(const std::string &src) {
    for (const char *designation : {"", "\x1B$B", "\x1B(B", "\x1B(J", "\x1B$@"}) {
        for (bool to_euc : {false, true}) {
            mbkit::textio::Iso2022Blocks fused, ordinary;
            const std::size_t d = std::strlen(designation);
            if (d != 0) {
                fused.take(designation, d, false);
                ordinary.take(designation, d, false);
            }
            bool two_byte = false;
            if (!fused.plain_g0(&two_byte)) std::abort();
            std::vector<char> got(src.size() + 16), want(src.size() + 16);
            legacy::JisFullBlock full{};
            if (!legacy::jis_full_block_to(to_euc, src.data(), src.size(), two_byte, got.data(),
                                           &full))
                continue;
            fused.passed(full.designation);
            const std::size_t kept = ordinary.take(src.data(), src.size(), false);
            const std::string &prefix = ordinary.prefix();
            const std::size_t lead = std::min(ordinary.lead(), kept);
            const std::size_t n =
                legacy::jis_block_to(to_euc, src.data() + lead, kept - lead,
                                     prefix.size() == 3 && prefix[1] == '$', want.data());
            if (kept != full.kept || n != full.written ||
                std::memcmp(got.data(), want.data(), n) != 0 ||
                next_prefix(fused) != next_prefix(ordinary))
                std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t cap = data[0] % 24;
    const std::string src(reinterpret_cast<const char *>(data + 1), size - 1);
    for (Sized routine : kRoutines) {
        std::vector<char> out(5 * src.size() + 6);  // the largest growth: 4.5 n + 5
        const std::size_t n = routine(src.c_str(), out.data(), legacy::kUnbounded).written;
        if (n >= out.size() || out[n] != '\0') std::abort();
        check_sized(routine, src, cap);
    }
    check_jis_block(src);
    check_jis_full_block(src);
    const char *cursor = src.c_str();
    int p1 = data[0], p2 = 0;
    mbhankaku2zenkaku(&cursor, &p1, &p2, 4 + (data[0] & 1));
    if (cursor > src.c_str() + std::strlen(src.c_str())) std::abort();
    (void)mbsjis2euclen(src.c_str());
    (void)mbeuc2sjislen(src.c_str());
    if (FILE *f = fmemopen(const_cast<std::uint8_t *>(data), size, "rb")) {
        (void)mbdetectjapanese(f);
        std::fclose(f);
    }
    return 0;
}
