// Building the Shift_JIS <-> UTF-8 tables from ICU's converters.
//
// Every unit is converted alone by a converter opened as the engine opens
// it (same name, default fallbacks), with callbacks that report instead of
// substituting, so a unit gets an entry only when ICU maps it outright. The
// tables are then checked as a whole: all two-byte entries decoded in one
// run, and all code points encoded in one run, must give exactly the
// concatenated entries (no mapping depends on its neighbours).
#include "codeset/sjis_utf8_tables.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/uset.h>
#include <unicode/utf16.h>

#include <atomic>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "codeset/legacy_cjk.h"
#include "codeset/legacy_units.h"
#include "codeset/registry.h"
#include "frame/icu_converter.h"

namespace mbkit::codeset {

namespace {

// Past this many bytes converted through the table pairs, the tables are built
// (a few milliseconds, repaid within a few hundred kilobytes of text).
constexpr std::size_t kThresholdBytes = 64 * 1024;

using icu_converters::Converter;
using icu_converters::open_stopping;

std::uint32_t utf8_entry(UChar32 c) {
    if (c <= 0 || c > 0xFFFF || U16_IS_SURROGATE(c)) return 0;
    if (c < 0x80) return (1u << 24) | static_cast<std::uint32_t>(c);
    if (c < 0x800) return (2u << 24) | (0xC0u | (c >> 6)) | ((0x80u | (c & 0x3F)) << 8);
    return (3u << 24) | (0xE0u | (c >> 12)) | ((0x80u | ((c >> 6) & 0x3F)) << 8) |
           ((0x80u | (c & 0x3F)) << 16);
}

// Decodes each unit of units (byte strings) alone, in one run of ICU: every
// unit is followed by a line feed, after which ICU is always back in its
// initial state (a byte below 40 is a one-byte character and never a trail).
// The result per unit: its UTF-8 entry when ICU wrote exactly one BMP code
// point for it, from its first byte, without substitution; else 0.
std::vector<std::uint32_t> decode_each(UConverter *cnv, const std::vector<std::string> &units) {
    std::string text;
    std::vector<int32_t> starts;
    for (const auto &u : units) {
        starts.push_back(static_cast<int32_t>(text.size()));
        text += u;
        text += '\n';
    }
    std::vector<UChar> out(text.size() + 16);
    std::vector<int32_t> offsets(out.size());
    UChar *t = out.data();
    const char *s = text.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetToUnicode(cnv);
    ucnv_toUnicode(cnv, &t, out.data() + out.size(), &s, text.data() + text.size(), offsets.data(),
                   true, &status);
    std::vector<std::uint32_t> entries(units.size());
    if (U_FAILURE(status)) return entries;
    const auto produced = static_cast<std::size_t>(t - out.data());
    std::size_t k = 0;  // output position
    for (std::size_t i = 0; i < units.size(); ++i) {
        const int32_t line_feed = starts[i] + static_cast<int32_t>(units[i].size());
        std::size_t first = k;
        while (k < produced && offsets[k] < line_feed)
            ++k;
        const bool one = k - first == 1 && offsets[first] == starts[i];
        if (one && out[first] != 0xFFFD && out[first] != 0x1A) entries[i] = utf8_entry(out[first]);
        if (k < produced && offsets[k] == line_feed) ++k;  // the line feed itself
    }
    return entries;
}

bool build_decode(UConverter *cnv, SjisUtf8Tables &t) {
    UErrorCode set = U_ZERO_ERROR;
    ucnv_setToUCallBack(cnv, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &set);
    if (U_FAILURE(set)) return false;
    // A byte alone: pending (a lead byte) when ICU takes it and writes nothing.
    for (unsigned b = 1; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const char *s = &byte;
        UChar buf[4];
        UChar *u = buf;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_resetToUnicode(cnv);
        ucnv_toUnicode(cnv, &u, buf + 4, &s, &byte + 1, nullptr, false, &status);
        const bool pending =
            U_SUCCESS(status) && u == buf && ucnv_toUCountPending(cnv, &status) > 0;
        t.kind[b] = pending ? SjisUtf8Tables::kLead : SjisUtf8Tables::kAsk;
    }
    std::vector<std::string> singles, pairs;
    for (unsigned b = 1; b < 256; ++b)
        singles.emplace_back(1, static_cast<char>(b));
    for (unsigned lead = 0x80; lead < 256; ++lead)
        if (t.kind[lead] == SjisUtf8Tables::kLead)
            for (unsigned trail = 1; trail < 256; ++trail)
                pairs.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    const std::vector<std::uint32_t> one = decode_each(cnv, singles);
    for (unsigned b = 1; b < 256; ++b)
        if (t.kind[b] != SjisUtf8Tables::kLead && (t.single[b] = one[b - 1]) != 0)
            t.kind[b] = SjisUtf8Tables::kSingle;
    const std::vector<std::uint32_t> two = decode_each(cnv, pairs);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto lead = static_cast<unsigned char>(pairs[i][0]);
        const auto trail = static_cast<unsigned char>(pairs[i][1]);
        if (trail < 0x40) {
            if (two[i] != 0) return false;  // a byte below 40 as a trail
            continue;
        }
        t.pair[(lead - 0x80) * 192 + (trail - 0x40)] = two[i];
    }
    // Leads only from 80; bytes below 40 are one-byte characters, never a
    // lead or a trail.
    for (unsigned b = 1; b < 256; ++b) {
        if (t.kind[b] == SjisUtf8Tables::kLead && b < 0x80) return false;
        if (b < 0x40 && t.kind[b] != SjisUtf8Tables::kSingle) return false;
    }
    return true;
}

void append_entry(std::string &s, std::uint32_t e) {
    for (unsigned i = 0; i < entry_length(e); ++i)
        s += static_cast<char>((e >> (8 * i)) & 0xFF);
}

// All two-byte entries decoded in one run give the concatenated entries.
bool check_decode_in_context(const char *name, const SjisUtf8Tables &t) {
    std::string codes, want;
    for (unsigned lead = 0x80; lead < 256; ++lead)
        for (unsigned trail = 0x40; trail < 256; ++trail)
            if (std::uint32_t e = t.pair_entry(lead, trail); lead >= 0x81 && e != 0) {
                codes += static_cast<char>(lead);
                codes += static_cast<char>(trail);
                append_entry(want, e);
            }
    std::vector<char> got(want.size() + 16);
    UErrorCode status = U_ZERO_ERROR;
    Converter to8(ucnv_open("UTF-8", &status));
    Converter from = open_stopping(name);
    if (U_FAILURE(status) || !from) return false;
    char *target = got.data();
    const char *source = codes.data();
    ucnv_convertEx(to8.get(), from.get(), &target, got.data() + got.size(), &source,
                   codes.data() + codes.size(), nullptr, nullptr, nullptr, nullptr, true, true,
                   &status);
    return U_SUCCESS(status) && std::string(got.data(), target) == want;
}

struct FailedCodePoints {
    std::vector<bool> failed = std::vector<bool>(0x10000);
};

void record_failure(const void *context, UConverterFromUnicodeArgs *, const UChar *, int32_t,
                    UChar32 c, UConverterCallbackReason reason, UErrorCode *err) {
    if (reason > UCNV_IRREGULAR) return;
    auto *f = static_cast<FailedCodePoints *>(const_cast<void *>(context));
    if (c >= 0 && c < 0x10000) f->failed[static_cast<std::size_t>(c)] = true;
    *err = U_ZERO_ERROR;  // write nothing and go on
}

// Every BMP code point the converter maps (with or without fallbacks) in one
// run, with offsets telling which bytes each one produced. Every other code
// point goes through the callback in ICU and so has no entry.
bool build_encode(UConverter *cnv, SjisUtf8Tables &t) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<USet, decltype(&uset_close)> set(uset_openEmpty(), uset_close);
    ucnv_getUnicodeSet(cnv, set.get(), UCNV_ROUNDTRIP_AND_FALLBACK_SET, &status);
    if (U_FAILURE(status) || uset_hasStrings(set.get())) return false;
    std::vector<UChar> units;
    for (int32_t r = 0, ranges = uset_getItemCount(set.get()); r < ranges; ++r) {
        UChar32 lo = 0, hi = 0;
        if (uset_getItem(set.get(), r, &lo, &hi, nullptr, 0, &status) != 0) return false;
        for (UChar32 c = lo < 1 ? 1 : lo; c <= hi && c < 0x10000; ++c)
            if (!U16_IS_SURROGATE(c)) units.push_back(static_cast<UChar>(c));
    }
    FailedCodePoints f;
    ucnv_setFromUCallBack(cnv, record_failure, &f, nullptr, nullptr, &status);
    std::vector<char> out(4 * units.size());
    std::vector<int32_t> offsets(out.size());
    char *target = out.data();
    const UChar *source = units.data();
    ucnv_resetFromUnicode(cnv);
    ucnv_fromUnicode(cnv, &target, out.data() + out.size(), &source, units.data() + units.size(),
                     offsets.data(), true, &status);
    if (U_FAILURE(status)) return false;
    std::vector<std::uint8_t> length(0x10000);
    std::vector<std::uint32_t> bytes(0x10000);
    for (std::size_t i = 0; i < static_cast<std::size_t>(target - out.data()); ++i) {
        if (offsets[i] < 0) return false;
        const UChar c = units[static_cast<std::size_t>(offsets[i])];
        bytes[c] = (bytes[c] << 8) | static_cast<std::uint8_t>(out[i]);
        if (++length[c] > 2) return false;
    }
    for (std::size_t c = 1; c < 0x10000; ++c) {
        if (f.failed[c] || length[c] == 0) continue;
        if (length[c] == 2 && bytes[c] < 0x8100) return false;  // a two-byte form below 81 00
        t.encode[c] = static_cast<std::uint16_t>(bytes[c]);
    }
    return true;
}

// The one-byte values that do not stand for themselves, both ways.
bool find_rotated(SjisUtf8Tables &t) {
    unsigned count = 0;
    for (unsigned b = 1; b < 0x80; ++b) {
        const bool same = t.single[b] == utf8_entry(static_cast<UChar32>(b)) && t.encode[b] == b;
        t.plain[b] = same;
        if (same) continue;
        if (count == sizeof t.rotated) return false;
        t.rotated[count++] = static_cast<std::uint8_t>(b);
    }
    return true;
}

// The bytes sjis_to_euc writes for the Shift_JIS code v (one byte below
// 100, else lead and trail) as ICU's converter wrote it, at o (room for four
// bytes); false for a code the routine would read differently in context: a
// lead byte alone, or a pair whose trail is 00 (which ends its input).
bool put_as_euc(char *&o, unsigned v) {
    auto any_lead = [](unsigned b) {
        return legacy::is_sjis_lead(b) || legacy::is_sjis_ext_lead(b);
    };
    const bool pair = v >= 0x100;
    if (pair ? !any_lead(v >> 8) || (v & 0xFF) == 0 : any_lead(v)) return false;
    const char code[3] = {static_cast<char>(pair ? v >> 8 : v),
                          static_cast<char>(pair ? v & 0xFF : 0), '\0'};
    o += legacy::sjis_to_euc(code, o, 4).written;
    return true;
}

// The EUC-JP tables from the Shift_JIS ones, through the arithmetic.
void derive_euc(SjisUtf8Tables &t) {
    for (unsigned first = 0; first < 94; ++first)
        for (unsigned second = 0; second < 94; ++second) {
            int lead = static_cast<int>(first + 0x21), trail = static_cast<int>(second + 0x21);
            legacy::jis_pair_to_sjis(lead, trail);
            t.euc_pair[first * 94 + second] =
                t.pair_entry(static_cast<unsigned>(lead), static_cast<unsigned>(trail));
        }
    for (std::size_t c = 1; c < 0x10000; ++c) {
        char bytes[4];
        char *o = bytes;
        if (t.encode[c] == 0 || !put_as_euc(o, t.encode[c])) continue;
        const auto b0 = static_cast<unsigned char>(bytes[0]);
        const auto b1 = static_cast<unsigned char>(bytes[1]);
        t.encode_euc[c] = static_cast<std::uint16_t>(o - bytes == 1 ? b0 : (b0 << 8) | b1);
    }
}

std::unique_ptr<SjisUtf8Tables> build_tables(const char *name) {
    Converter cnv = open_stopping(name);
    if (!cnv || ucnv_getMaxCharSize(cnv.get()) > 2) return nullptr;
    auto t = std::make_unique<SjisUtf8Tables>();
    if (!build_decode(cnv.get(), *t) || !build_encode(cnv.get(), *t)) return nullptr;
    if (!find_rotated(*t) || !check_decode_in_context(name, *t)) return nullptr;
    derive_euc(*t);
    return t;
}

// Without memory for them there are no tables, and ICU converts everything.
std::unique_ptr<SjisUtf8Tables> build(const char *name) {
    try {
        return build_tables(name);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

}  // namespace

const SjisUtf8Tables *sjis_utf8_tables() {
    static const std::unique_ptr<SjisUtf8Tables> tables = [] {
        const CodesetDescriptor *sjis = find_descriptor(kShiftJisId);
        const CodesetDescriptor *utf8 = find_descriptor(kUtf8Id);
        if (sjis == nullptr || utf8 == nullptr || sjis->converter == nullptr)
            return std::unique_ptr<SjisUtf8Tables>();
        return build(sjis->converter);
    }();
    return tables.get();
}

const SjisUtf8Tables *sjis_utf8_tables_after(std::size_t n) {
    static std::atomic<bool> warm{false};
    static std::atomic<std::size_t> seen{0};
    if (!warm.load(std::memory_order_acquire)) {
        if (seen.fetch_add(n, std::memory_order_relaxed) + n < kThresholdBytes) return nullptr;
        warm.store(true, std::memory_order_release);
    }
    return sjis_utf8_tables();
}

}  // namespace mbkit::codeset
