// Big5 <-> EUC-TW through a table of runs between Big5 indexes and CNS 11643
// indexes (see scripts/data/big5_cns.txt).
#include <cstdint>
#include <iterator>

#include "codeset/legacy_cjk.h"
#include "codeset/legacy_units.h"

namespace mbkit::legacy {
namespace {

struct RangeRow {
    std::int32_t from_start;
    std::int32_t from_end;
    std::int32_t to_start;
    std::int32_t to_end;
    std::int32_t plane;
};

#include "codeset/big5_cns_table.inc"

constexpr int kBig5Row = 157;  // 63 trails 40-7E + 94 trails A1-FE
constexpr int kCnsRow = 94;    // trails A1-FE
constexpr int kPlaneSize = 94 * 94;

constexpr bool runs_agree() {
    if (std::size(kBig5ToCns) != 106 || std::size(kCnsToBig5) != 106) return false;
    for (const auto &r : kBig5ToCns)
        if (r.from_end - r.from_start != r.to_end - r.to_start || r.plane < 1 || r.plane > 16)
            return false;
    for (const auto &r : kCnsToBig5)
        if (r.from_end - r.from_start != r.to_end - r.to_start || r.plane != 0) return false;
    return true;
}
static_assert(runs_agree());

// First row, in table order, whose `end` is not below index; null when that
// row starts above index or there is none.
template <std::int32_t RangeRow::*Start, std::int32_t RangeRow::*End, std::size_t N>
const RangeRow *find_run(const RangeRow (&table)[N], int index) {
    for (const auto &row : table) {
        if (row.*End < index) continue;
        return row.*Start <= index ? &row : nullptr;
    }
    return nullptr;
}

bool is_big5_trail(unsigned t) {
    return in_range(t, 0x40, 0x7E) || in_range(t, 0xA1, 0xFE);
}

// Lead A1-FE, trail 40-7E (0-62) or A1-FE (63-156): 0 .. 93 * 157 + 156.
int big5_index(unsigned lead, unsigned trail) {
    const int cell =
        trail <= 0x7E ? static_cast<int>(trail) - 0x40 : static_cast<int>(trail) - 0x62;
    return (static_cast<int>(lead) - 0xA1) * kBig5Row + cell;
}

// Both bytes A1-FE: 0 .. 8835 within a plane.
int cns_index(unsigned first, unsigned second) {
    return (static_cast<int>(first) - 0xA1) * kCnsRow + (static_cast<int>(second) - 0xA1);
}

void put_unknown(Unit &u) {
    u.put('?');
    u.put('?');
}

// Big5 unit -> EUC-TW: a pair found in the table becomes two bytes (plane 1)
// or 8E, A0 + plane and two bytes; an invalid or unmapped pair becomes "??";
// a lead cut off by the terminator is kept; other bytes are copied.
void big5_unit_to_euctw(const std::uint8_t *p, bool, Unit &u) {
    const unsigned c = p[0];
    const unsigned t = p[1];
    u.consumed = 1;
    if (!is_euc_byte(c) || t == 0) return u.put(c);
    u.consumed = 2;
    if (!is_big5_trail(t)) return put_unknown(u);
    const int index = big5_index(c, t);
    const RangeRow *row = find_run<&RangeRow::from_start, &RangeRow::from_end>(kBig5ToCns, index);
    if (row == nullptr) return put_unknown(u);
    const int cns = row->to_start + (index - row->from_start);
    if (row->plane != 1) {
        u.put(0x8E);
        u.put(static_cast<unsigned>(0xA0 + row->plane));
    }
    u.put(static_cast<unsigned>(0xA1 + cns / kCnsRow));
    u.put(static_cast<unsigned>(0xA1 + cns % kCnsRow));
}

// Reads an EUC-TW unit: A1-FE A1-FE (plane 1) or 8E P A1-FE A1-FE (plane
// P - A0). Returns the plane-qualified CNS index, or -1 for an invalid
// sequence. Bytes cut off by the terminator are left for the caller.
int read_cns(const std::uint8_t *p, Unit &u) {
    if (p[0] == 0x8E) {
        u.consumed = 4;
        if (!is_euc_byte(p[2]) || !is_euc_byte(p[3])) return -1;
        return cns_index(p[2], p[3]) + (static_cast<int>(p[1]) - 0xA1) * kPlaneSize;
    }
    u.consumed = 2;
    return is_euc_byte(p[1]) ? cns_index(p[0], p[1]) : -1;
}

// Length of the unit at p when the terminator does not cut it: 2, or 4 after 8E.
std::size_t available(const std::uint8_t *p, std::size_t want) {
    std::size_t n = 0;
    while (n < want && p[n] != 0)
        ++n;
    return n;
}

void euctw_unit_to_big5(const std::uint8_t *p, bool, Unit &u) {
    const unsigned c = p[0];
    u.consumed = 1;
    if (!is_euc_byte(c) && c != 0x8E) return u.put(c);
    const std::size_t want = c == 0x8E ? 4 : 2;
    const std::size_t have = available(p, want);
    if (have < want) {  // cut off by the terminator: kept as read
        u.consumed = have;
        for (std::size_t i = 0; i < have; ++i)
            u.put(p[i]);
        return;
    }
    const int index = read_cns(p, u);
    const RangeRow *row =
        index < 0 ? nullptr : find_run<&RangeRow::to_start, &RangeRow::to_end>(kCnsToBig5, index);
    if (row == nullptr) return put_unknown(u);
    const int big5 = row->from_start + (index - row->to_start);
    const int cell = big5 % kBig5Row;
    u.put(static_cast<unsigned>(0xA1 + big5 / kBig5Row));
    u.put(static_cast<unsigned>(cell < 63 ? 0x40 + cell : 0x62 + cell));
}

}  // namespace

Converted big5_to_euctw(const char *src, char *out, std::size_t cap) {
    return run_units<big5_unit_to_euctw, false>(src, out, cap);
}

Converted euctw_to_big5(const char *src, char *out, std::size_t cap) {
    return run_units<euctw_unit_to_big5, false>(src, out, cap);
}

}  // namespace mbkit::legacy
