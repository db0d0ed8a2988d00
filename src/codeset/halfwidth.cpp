// Half-width katakana (Shift_JIS A1-DF, EUC-JP 8E A1-DF) to full width, with
// the joining of a following voiced (DE) or semi-voiced (DF) sound mark.
#include "codeset/halfwidth.h"

#include <array>

#include "codeset/legacy_units.h"

namespace mbkit::legacy {
namespace {

constexpr unsigned kFirstHalfwidth = 0xA1;
constexpr unsigned kVoicedMark = 0xDE;
constexpr unsigned kSemiVoicedMark = 0xDF;

// Full-width Shift_JIS pair of every half-width byte, indexed by byte - A1.
constexpr std::array<SjisPair, 63> kFullwidth{{
    {0x81, 0x42}, {0x81, 0x75}, {0x81, 0x76}, {0x81, 0x41}, {0x81, 0x45}, {0x83, 0x92},  // A1-A6
    {0x83, 0x40}, {0x83, 0x42}, {0x83, 0x44}, {0x83, 0x46}, {0x83, 0x48}, {0x83, 0x83},  // A7-AC
    {0x83, 0x85}, {0x83, 0x87}, {0x83, 0x62}, {0x81, 0x5B}, {0x83, 0x41}, {0x83, 0x43},  // AD-B2
    {0x83, 0x45}, {0x83, 0x47}, {0x83, 0x49}, {0x83, 0x4A}, {0x83, 0x4C}, {0x83, 0x4E},  // B3-B8
    {0x83, 0x50}, {0x83, 0x52}, {0x83, 0x54}, {0x83, 0x56}, {0x83, 0x58}, {0x83, 0x5A},  // B9-BE
    {0x83, 0x5C}, {0x83, 0x5E}, {0x83, 0x60}, {0x83, 0x63}, {0x83, 0x65}, {0x83, 0x67},  // BF-C4
    {0x83, 0x69}, {0x83, 0x6A}, {0x83, 0x6B}, {0x83, 0x6C}, {0x83, 0x6D}, {0x83, 0x6E},  // C5-CA
    {0x83, 0x71}, {0x83, 0x74}, {0x83, 0x77}, {0x83, 0x7A}, {0x83, 0x7D}, {0x83, 0x7E},  // CB-D0
    {0x83, 0x80}, {0x83, 0x81}, {0x83, 0x82}, {0x83, 0x84}, {0x83, 0x86}, {0x83, 0x88},  // D1-D6
    {0x83, 0x89}, {0x83, 0x8A}, {0x83, 0x8B}, {0x83, 0x8C}, {0x83, 0x8D}, {0x83, 0x8F},  // D7-DC
    {0x83, 0x93}, {0x81, 0x4A}, {0x81, 0x4B},                                            // DD-DF
}};

// Every target is a valid JIS X 0208 character in Shift_JIS form.
constexpr bool all_targets_are_pairs() {
    for (const auto &pair : kFullwidth)
        if (!is_sjis_lead(pair.lead) || !is_sjis_trail(pair.trail) || pair.trail == 0x7F)
            return false;
    return true;
}
static_assert(all_targets_are_pairs());
static_assert(kFullwidth[0xB1 - kFirstHalfwidth].trail == 0x41);  // ア
static_assert(kFullwidth[0xDD - kFirstHalfwidth].trail == 0x93);  // ン

enum class Mark { kNone, kVoiced, kSemiVoiced };

// Katakana that take a voiced mark: ウ (B3), カ-ト (B6-C4), ハ-ホ (CA-CE);
// a semi-voiced mark: ハ-ホ only.
Mark mark_for(unsigned base, unsigned mark) {
    const bool hahifuheho = in_range(base, 0xCA, 0xCE);
    if (mark == kVoicedMark && (base == 0xB3 || in_range(base, 0xB6, 0xC4) || hahifuheho))
        return Mark::kVoiced;
    if (mark == kSemiVoicedMark && hahifuheho) return Mark::kSemiVoiced;
    return Mark::kNone;
}

// kind 5: the mark is the byte at the cursor. The byte is left in *p2; the
// cursor moves past it only when it joins. The terminator never joins, so the
// cursor never passes it.
Mark read_sjis_mark(const char **cursor, unsigned base, int *p2) {
    const auto mark = static_cast<unsigned char>(**cursor);
    *p2 = mark;
    const Mark m = mark_for(base, mark);
    if (m != Mark::kNone) ++*cursor;
    return m;
}

// kind 4: the mark is 8E followed by DE or DF.
Mark read_euc_mark(const char **cursor, unsigned base, int *p2) {
    const char *at = *cursor;
    if (static_cast<unsigned char>(at[0]) != 0x8E) return Mark::kNone;
    const auto mark = static_cast<unsigned char>(at[1]);
    *p2 = mark;
    const Mark m = mark_for(base, mark);
    if (m != Mark::kNone) *cursor = at + 2;
    return m;
}

// Voiced: カ..ト (4A-67) and ハ..ホ (6E-7A) move to the next cell, ウ becomes
// ヴ (83 94). Semi-voiced: ハ..ホ move two cells (パ..ポ).
void join_mark(Mark m, int *p1, int *p2) {
    if (m == Mark::kVoiced) {
        if (in_range(*p2, 0x4A, 0x67) || in_range(*p2, 0x6E, 0x7A))
            *p2 += 1;
        else if (*p1 == 0x83 && *p2 == 0x45)
            *p2 = 0x94;
    } else if (m == Mark::kSemiVoiced && in_range(*p2, 0x6E, 0x7A)) {
        *p2 += 2;
    }
}

}  // namespace

SjisPair fullwidth_of(unsigned halfwidth_byte) {
    return kFullwidth[halfwidth_byte - kFirstHalfwidth];
}

void hankaku_to_zenkaku(const char **cursor, int *p1, int *p2, int kind) {
    if (p1 == nullptr || p2 == nullptr) return;
    const int base = *p1;
    const bool can_read = cursor != nullptr && *cursor != nullptr;
    Mark m = Mark::kNone;
    if (kind == 5 && can_read) m = read_sjis_mark(cursor, static_cast<unsigned>(base), p2);
    if (kind == 4 && can_read) m = read_euc_mark(cursor, static_cast<unsigned>(base), p2);
    if (in_range(static_cast<unsigned>(base), 0xA1, 0xDF)) {
        const SjisPair pair = fullwidth_of(static_cast<unsigned>(base));
        *p1 = pair.lead;
        *p2 = pair.trail;
    }
    join_mark(m, p1, p2);
}

}  // namespace mbkit::legacy
