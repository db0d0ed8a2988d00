/*
 * Asks ICU in advance which units of a source text convert without a problem, then uses the
 * answers to decide whether blocks of that text can skip the check. For Shift_JIS, EUC-JP and
 * UTF-8, build() puts candidate units through Asker and stores one bit for each; all_clean() then
 * only cuts a block into units and looks up their bits. ISO-2022-JP carries state from block to
 * block, so CleanJisUnits tracks both the text's mode and what the check's converter saw last. Its
 * blocks must be passed in text order, and until ask() succeeds modes are followed but nothing is
 * skipped.
 */
#include "clean_units.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <algorithm>
#include <cstring>

#include "codeset/ascii_run.h"
#include "codeset/legacy_units.h"
#include "codeset/registry.h"
#include "codeset/sjis_utf8_codec.h"
#include "codeset/sjis_utf8_tables.h"
#include "frame/icu_converter.h"

namespace mbkit::tool {

namespace {

namespace lg = mbkit::legacy;

constexpr unsigned char kEsc = 0x1B, kSo = 0x0E, kSi = 0x0F;

// Whether all n bytes at p lie in 21-7E.
bool all_jis_bytes(const unsigned char *p, std::size_t n) {
    // Only the smallest and the largest byte are kept, so one test after the loop settles the
    // range: 30 21 7E leaves 21 and 7E, which pass.
    unsigned char low = 0xFF, high = 0;
    for (std::size_t i = 0; i < n; ++i) {
        low = std::min(low, p[i]);
        high = std::max(high, p[i]);
    }
    return n == 0 || (low >= 0x21 && high <= 0x7E);
}

// Whether none of the bytes listed occurs in p[0, n).
bool holds_none(const unsigned char *p, std::size_t n, const std::vector<unsigned char> &bytes) {
    for (unsigned char b : bytes)
        if (std::memchr(p, b, n) != nullptr) return false;
    return true;
}

// More 01-7F bytes than this that are not clean: ASCII is checked byte by
// byte instead of searching the block for each of them.
constexpr std::size_t kMostDirtyAscii = 4;

using icu_converters::Converter;
using icu_converters::open_stopping;

// The check, asked of ICU for one unit alone.
class Asker {
  public:
    Asker(UConverter *from, UConverter *to) : from_(from), to_(to) {}

    bool clean(const char *unit, std::size_t n) {
        UChar units[8];
        UChar *u = units;
        const char *s = unit;
        UErrorCode status = U_ZERO_ERROR;
        // The reset drops state left by the previous question, such as an ISO-2022-JP mode, so
        // that the answer depends on this unit alone. Flushing in the same call makes a unit that
        // is cut short an error instead of bytes held back.
        ucnv_resetToUnicode(from_);
        ucnv_toUnicode(from_, &u, units + 8, &s, unit + n, nullptr, true, &status);
        // Input that yields no UTF-16 at all, such as a lone escape sequence, is not clean either.
        if (U_FAILURE(status) || s != unit + n || u == units) return false;
        if (to_ == nullptr) return true;
        char bytes[32];
        char *o = bytes;
        const UChar *in = units;
        ucnv_resetFromUnicode(to_);
        ucnv_fromUnicode(to_, &o, bytes + sizeof bytes, &in, u, nullptr, true, &status);
        return U_SUCCESS(status) && in == u;
    }

    bool clean(std::initializer_list<unsigned> unit) {
        char bytes[8];
        std::size_t n = 0;
        for (unsigned b : unit)
            if (n < sizeof bytes) bytes[n++] = static_cast<char>(b);
        return clean(bytes, n);
    }

  private:
    UConverter *from_;
    UConverter *to_;
};

// The UTF-8 form of the BMP code point c (not a surrogate) in out; its length.
std::size_t utf8_form(unsigned c, char *out) {
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    // U+3042 gives E3 81 82: 3 from the top four bits, then 01 and 02 from the two groups of six.
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
}

}  // namespace

std::unique_ptr<CleanUnits> CleanUnits::build(int from_id, int to_id, const char *from_icu,
                                              const char *check_to, bool fallback,
                                              bool decode_only) {
    std::unique_ptr<CleanUnits> t(new CleanUnits);
    if (from_id == codeset::kShiftJisId)
        t->source_ = Source::kShiftJis;
    else if (from_id == codeset::kEucJpId)
        t->source_ = Source::kEucJp;
    else if (from_id == codeset::kUtf8Id)
        t->source_ = Source::kUtf8;
    else
        return nullptr;
    Converter from = open_stopping(from_icu);
    Converter to = decode_only ? nullptr : open_stopping(check_to);
    if (from == nullptr || (!decode_only && to == nullptr)) return nullptr;
    if (to != nullptr) ucnv_setFallback(to.get(), fallback ? 1 : 0);
    Asker ask(from.get(), to.get());
    // The sizes must cover the index formulas: pair_ holds 128 leads by 192 trails, 24576 bits, of
    // which EUC-JP needs only the first 94 * 94 = 8836. Bits start at 0, so whatever is not asked
    // below, such as NUL or a surrogate, counts as not clean.
    t->single_.resize(0x10000);
    t->pair_.resize(128 * 192);
    t->kana_.resize(94);
    t->triple_.resize(94 * 94);
    if (t->source_ == Source::kUtf8) {
        char form[4];
        for (unsigned cp = 1; cp < 0x10000; ++cp)
            if (cp < 0xD800 || cp > 0xDFFF)
                t->single_.set(cp, ask.clean(form, utf8_form(cp, form)));
    } else {
        for (unsigned b = 1; b < 0x100; ++b)
            t->single_.set(b, ask.clean({b}));
    }
    if (t->source_ == Source::kShiftJis) {
        // The pair 82 A0 gets bit 2 * 192 + 96 = 480. Trails FD-FF have bits too, but are not
        // asked and stay not clean.
        for (unsigned a = 0x81; a <= 0xFC; ++a)
            if (lg::is_sjis_lead(a) || lg::is_sjis_ext_lead(a))
                for (unsigned b = 0x40; b <= 0xFC; ++b)
                    t->pair_.set(sjis_pair(a, b), ask.clean({a, b}));
    }
    if (t->source_ == Source::kEucJp) {
        // A4 A2 and 8F A4 A2 share the index 3 * 94 + 1 = 283, so the three-byte form needs its
        // own table.
        for (unsigned a = 0xA1; a <= 0xFE; ++a) {
            for (unsigned b = 0xA1; b <= 0xFE; ++b) {
                t->pair_.set(euc_pair(a, b), ask.clean({a, b}));
                t->triple_.set(euc_pair(a, b), ask.clean({0x8F, a, b}));
            }
            t->kana_.set(a - 0xA1, ask.clean({0x8E, a}));
        }
    }
    for (unsigned b = 1; b < 0x80; ++b)
        if (!t->single_[b]) t->dirty_ascii_.push_back(static_cast<unsigned char>(b));
    // Comes last because it reads the bits filled in above.
    t->implied_ = t->tables_clean(to_id);
    return t;
}

// Looks for a unit that has a table entry but did not pass ICU; one is enough to answer false. A
// unit without an entry is passed over, as the tables do not convert it.
bool CleanUnits::tables_clean(int to_id) const {
    const bool table_pair = source_ == Source::kUtf8
                                ? to_id == codeset::kShiftJisId || to_id == codeset::kEucJpId
                                : to_id == codeset::kUtf8Id;
    const codeset::SjisUtf8Tables *t = table_pair ? codeset::sjis_utf8_tables() : nullptr;
    if (t == nullptr) return false;
    for (unsigned b = 1; b < 0x80; ++b)  // copied (plain) or through an entry
        if (!single_[b]) return false;
    if (source_ == Source::kUtf8) {
        const std::uint16_t *encode = to_id == codeset::kEucJpId ? t->encode_euc : t->encode;
        for (unsigned cp = 0x80; cp < 0x10000; ++cp)
            if (encode[cp] != 0 && !single_[cp]) return false;
        return true;
    }
    // One range of table entries serves both sources: B1 stands alone in Shift_JIS, but follows 8E
    // in EUC-JP, where its bit is kana_[16].
    for (unsigned c = 0xA1; c <= 0xDF; ++c) {
        const bool entry = codeset::entry_length(t->single[c]) != 0;
        if (entry && !(source_ == Source::kShiftJis ? single_[c] : kana_[c - 0xA1])) return false;
    }
    if (source_ == Source::kShiftJis) {
        for (unsigned a = 0x81; a <= 0xEF; ++a)
            for (unsigned b = 0x40; b <= 0xFC; ++b)
                if (lg::is_sjis_lead(a) && t->pair_entry(a, b) != 0 && !pair_[sjis_pair(a, b)])
                    return false;
        return true;
    }
    for (unsigned a = 0xA1; a <= 0xFE; ++a)
        for (unsigned b = 0xA1; b <= 0xFE; ++b)
            if (t->euc_pair[euc_pair(a, b)] != 0 && !pair_[euc_pair(a, b)]) return false;
    return true;
}

bool CleanUnits::ascii_clean(const unsigned char *p, std::size_t n) const {
    // Bytes from 80 up do not count in either branch; the walk for the source codeset judges them.
    // With no dirty bytes the answer is true without reading the block.
    if (dirty_ascii_.size() <= kMostDirtyAscii) return holds_none(p, n, dirty_ascii_);
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] < 0x80 && !single_[p[i]]) return false;
    return true;
}

bool CleanUnits::all_clean(const unsigned char *p, std::size_t n) const {
    // ASCII is settled for the whole block first, which lets the walks below jump over ASCII runs.
    // The test does not know about units: a Shift_JIS pair with trail 5C is refused if 5C alone is
    // not clean, which costs a check but never skips one wrongly.
    if (std::memchr(p, '\0', n) != nullptr || !ascii_clean(p, n)) return false;
    switch (source_) {
        case Source::kShiftJis:
            return sjis_clean(p, n);
        case Source::kEucJp:
            return euc_clean(p, n);
        case Source::kUtf8:
            return utf8_clean(p, n);
    }
    return false;
}

bool CleanUnits::sjis_clean(const unsigned char *p, std::size_t n) const {
    const unsigned char *end = p + n;
    while (p < end) {
        const unsigned b = *p;
        if (b < 0x80) {
            p += codeset::detail::first_high_byte(p, static_cast<uint64_t>(end - p));
            continue;
        }
        if (lg::is_sjis_lead(b) || lg::is_sjis_ext_lead(b)) {
            // The length test keeps p[1] inside the block, and the test against 40 keeps
            // sjis_pair() from wrapping below zero. The highest trail, FF, gives 191 and stays
            // within the lead's 192 bits.
            if (end - p < 2 || p[1] < 0x40 || !pair_[sjis_pair(b, p[1])]) return false;
            p += 2;
            continue;
        }
        if (!single_[b]) return false;
        ++p;
    }
    return true;
}

bool CleanUnits::euc_clean(const unsigned char *p, std::size_t n) const {
    const unsigned char *end = p + n;
    while (p < end) {
        const unsigned b = *p;
        if (b < 0x80) {
            p += codeset::detail::first_high_byte(p, static_cast<uint64_t>(end - p));
            continue;
        }
        if (b == 0x8F) {
            // Length and byte range are tested before the lookup, since euc_pair() subtracts A1
            // from both bytes and would otherwise index outside the table.
            if (end - p < 3 || !lg::is_euc_byte(p[1]) || !lg::is_euc_byte(p[2]) ||
                !triple_[euc_pair(p[1], p[2])])
                return false;
            p += 3;
            continue;
        }
        if (b == 0x8E || lg::is_euc_byte(b)) {
            if (end - p < 2 || !lg::is_euc_byte(p[1])) return false;
            if (!(b == 0x8E ? kana_[p[1] - 0xA1] : pair_[euc_pair(b, p[1])])) return false;
            p += 2;
            continue;
        }
        // A high byte that starts no EUC-JP unit ends the walk; single_ is not consulted for it.
        return false;
    }
    return true;
}

bool CleanUnits::utf8_clean(const unsigned char *p, std::size_t n) const {
    const unsigned char *end = p + n;
    while (p < end) {
        if (*p < 0x80) {
            p += codeset::detail::first_high_byte(p, static_cast<uint64_t>(end - p));
            continue;
        }
        std::size_t len = 0;
        const long c = codeset::utf8_bmp(p, static_cast<std::size_t>(end - p), &len);
        // A negative result carries no code point to look up, so the block goes to the check.
        if (c < 0 || !single_[static_cast<std::size_t>(c)]) return false;
        p += len;
    }
    return true;
}

bool CleanJisUnits::ascii_clean(const unsigned char *p, std::size_t n) const {
    return holds_none(p, n, dirty_ascii_);
}

bool CleanJisUnits::roman_clean(const unsigned char *p, std::size_t n) const {
    return roman_asked_ && holds_none(p, n, dirty_roman_);
}

bool CleanJisUnits::ask(const char *from_icu, const char *check_to, bool fallback) {
    Converter from = open_stopping(from_icu);
    Converter to = open_stopping(check_to);
    if (from == nullptr || to == nullptr) return false;
    ucnv_setFallback(to.get(), fallback ? 1 : 0);
    Asker ask(from.get(), to.get());
    dirty_ascii_.clear();
    // NUL is listed without asking ICU. ESC, SO and SI are left out because walk() handles them
    // itself.
    for (unsigned b = 0; b < 0x80; ++b)
        if (b != kEsc && b != kSo && b != kSi && (b == 0 || !ask.clean({b})))
            dirty_ascii_.push_back(static_cast<unsigned char>(b));
    if (dirty_ascii_.size() > kMostDirtyAscii) return false;  // searched for one by one
    // One-byte text after ESC ( J (JIS-Roman: 5C and 7E are other characters).
    dirty_roman_.clear();
    for (unsigned b = 0; b < 0x80; ++b)
        if (b != kEsc && b != kSo && b != kSi && (b == 0 || !ask.clean({0x1B, '(', 'J', b})))
            dirty_roman_.push_back(static_cast<unsigned char>(b));
    // Too many dirty bytes here only rule out text in JIS-Roman mode; ASCII and two-byte text can
    // still be skipped.
    roman_asked_ = dirty_roman_.size() <= kMostDirtyAscii;
    // The pair 30 21 is entry 15 * 94 + 0 = 1410.
    pairs_.assign(94 * 94, 0);
    for (unsigned a = 0x21; a <= 0x7E; ++a)
        for (unsigned b = 0x21; b <= 0x7E; ++b)
            pairs_[(a - 0x21) * 94 + (b - 0x21)] = ask.clean({0x1B, '$', 'B', a, b}) ? 1 : 0;
    // Set only when all the answers are in, since walk() takes it as leave to read pairs_ and to
    // call text clean.
    asked_ = true;
    return true;
}

// Follows the escape sequence at p (left bytes to the block's end).
bool CleanJisUnits::escape(const unsigned char *p, std::size_t left, Walk &w) {
    if (left < 3 || after_escape_) return false;  // ICU takes two in a row as an error
    const unsigned a = p[1], b = p[2];
    if (a == '(' && b == 'B') {
        mode_ = Mode::kAscii;
    } else if (a == '$' && b == 'B') {
        mode_ = Mode::kKanji;
    } else if (a == '(' && b == 'J') {
        mode_ = Mode::kRoman;
    } else if (a == '$' && b == '@') {
        mode_ = Mode::kKanji;
        // Sends this block to the check but, unlike lose(), keeps following the mode.
        w.clean = false;
    } else {
        return false;
    }
    after_escape_ = true;
    return true;
}

CleanJisUnits::Walk CleanJisUnits::walk(const unsigned char *p, std::size_t n) {
    Walk w;
    // Shifts, eight-bit bytes and one-byte units ICU does not pass are not
    // followed, wherever they stand.
    if (codeset::detail::first_high_byte(p, n) != n || std::memchr(p, kSo, n) != nullptr ||
        std::memchr(p, kSi, n) != nullptr || !ascii_clean(p, n))
        lose();
    std::size_t i = 0;
    while (i < n && mode_ != Mode::kLost) {
        const unsigned b = p[i];
        if (b == kEsc) {
            // After a failed escape, i may pass n; the loop ends on the lost mode either way.
            if (!escape(p + i, n - i, w)) lose();
            w.last_escape = i;
            w.any_escape = true;
            i += 3;
            continue;
        }
        // Any other text ends the "two in a row" condition. The flag outlives the call, so an
        // escape sequence ending one block and another starting the next are still caught.
        after_escape_ = false;
        // The text up to the next escape sequence, in one mode.
        const auto *esc = static_cast<const unsigned char *>(std::memchr(p + i, kEsc, n - i));
        const std::size_t end = esc == nullptr ? n : static_cast<std::size_t>(esc - p);
        if (mode_ == Mode::kKanji) {
            if ((end - i) % 2 != 0 || !all_jis_bytes(p + i, end - i)) {
                lose();  // line ends and other bytes in two-byte mode: not followed
                break;
            }
            if (!asked_) {
                w.clean = false;
            } else {
                // The range test above keeps each index below 94 * 94. One dirty pair clears ok,
                // but the walk goes on, as the mode at the block's end is still needed.
                unsigned ok = 1;
                for (; i < end; i += 2)
                    ok &= pairs_[(p[i] - 0x21) * 94 + (p[i + 1] - 0x21)];
                w.clean = w.clean && ok != 0;
            }
            i = end;
            continue;
        }
        // ASCII text needs no search here, because its dirty bytes were looked for before the
        // loop.
        if (!asked_ || (mode_ == Mode::kRoman && !roman_clean(p + i, end - i))) w.clean = false;
        i = end;
    }
    if (mode_ == Mode::kLost) w.clean = false;
    return w;
}

CleanJisUnits::Skip CleanJisUnits::skippable(const unsigned char *p, std::size_t n, bool last,
                                             bool check_idle) {
    // Final: only escape() could set another mode, and it is not reached once this returns.
    if (mode_ == Mode::kLost) return {};
    // Both values are taken before walk(), which moves mode_ on to the end of the block.
    const Mode start = mode_;
    const bool saw_escape = check_after_escape_;
    Walk w = walk(p, n);
    Skip skip;
    if (w.clean && !last && check_idle && n > 0 && (!saw_escape || p[0] != kEsc)) {
        // The check sees the block's first unit after an escape sequence.
        skip.from = saw_escape ? (start == Mode::kKanji ? 2 : 1) : 0;
        // Suppose the check last saw ESC $ B and the block is 30 21 30 22 ESC ( B 41. Then from is
        // 2, the mode changes, and to becomes 4, the place of the escape: the check gets the first
        // pair and then everything from ESC on, which leaves it in ASCII like the text.
        if (mode_ == start && !after_escape_)
            skip.to = n;  // the check's converter stays in the mode the text is in
        else if (w.any_escape && w.last_escape > skip.from)
            skip.to = w.last_escape;  // it sees the mode's escape sequence itself
        // A one-byte block with from at 1 has nothing left to skip and is checked whole.
        if (skip.to <= skip.from) skip = {};
    }
    // If the check sees the block's tail, it ends on the same unit as the text. If it sees only
    // the first unit, that was no escape sequence. If it sees nothing, the flag must stay as it
    // was.
    if (skip.to < n)
        check_after_escape_ = after_escape_;
    else if (skip.from > 0)
        check_after_escape_ = false;
    return skip;
}

}  // namespace mbkit::tool
