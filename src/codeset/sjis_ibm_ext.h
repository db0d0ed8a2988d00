// Shift_JIS codes with a lead byte F0-FC (outside JIS X 0208) in EUC-JP.
#pragma once

#include <cstdint>

namespace mbkit::legacy {

// EUC-JP's substitute (as ICU's EUC-JP converter writes it); it reads back
// as U+FFFD, and through the row/cell arithmetic as Shift_JIS EA FC, which
// ICU's Shift_JIS also reads as U+FFFD.
inline constexpr std::uint16_t kEucSubstitute = 0xF4FE;

// The EUC-JP pair for the Shift_JIS pair lead (F0-FC), trail (40-FC): the
// EUC-JP form of the code below F0 that ICU's Shift_JIS decodes to the same
// character (an IBM extension's NEC-selected, NEC row 13 or JIS X 0208
// copy), or kEucSubstitute when there is none (the user-defined area, ICU's
// substitute FC FC, unassigned codes).
std::uint16_t ibm_ext_to_euc(unsigned lead, unsigned trail);

}  // namespace mbkit::legacy
