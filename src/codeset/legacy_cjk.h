// The arithmetic conversions between the Japanese codesets (Shift_JIS,
// EUC-JP, ISO-2022-JP) and between Big5 and EUC-TW, in a sized form.
//
// Every routine reads the NUL-terminated src and writes into out, which has
// room for cap bytes including the terminator. It stops in front of a
// character that would not fit (together with a closing escape sequence where
// the target needs one), so out always holds whole characters followed by a
// NUL. The result, as on every path of the conversion engine, gives the bytes
// written before the terminator and whether all of src was converted. The
// exported entry points call these with an unbounded capacity.
#pragma once

#include <cstddef>
#include <cstdint>

#include "codeset/converted.h"

namespace mbkit::legacy {

using codeset::Converted;

constexpr std::size_t kUnbounded = SIZE_MAX;

Converted sjis_to_euc(const char *src, char *out, std::size_t cap);
Converted euc_to_sjis(const char *src, char *out, std::size_t cap);
Converted sjis_to_jis(const char *src, char *out, std::size_t cap);
Converted jis_to_sjis(const char *src, char *out, std::size_t cap);
Converted jis_to_euc(const char *src, char *out, std::size_t cap);
Converted euc_to_jis(const char *src, char *out, std::size_t cap);
Converted big5_to_euctw(const char *src, char *out, std::size_t cap);
Converted euctw_to_big5(const char *src, char *out, std::size_t cap);

// ISO-2022-JP into Shift_JIS (to_euc false) or EUC-JP: the n bytes at src (no
// NUL among them), read from two-byte mode when two_byte is set, into out
// (room for n bytes; no terminator). The result equals jis_to_sjis or
// jis_to_euc of the same bytes behind an escape sequence into that mode.
std::size_t jis_block_to(bool to_euc, const char *src, std::size_t n, bool two_byte, char *out);

// A full block of a file conversion from ISO-2022-JP: how much of it was
// converted (kept: up to a pair the block's end cuts), the output's length,
// and the last G0 designation among the kept bytes (3 bytes; null: none).
struct JisFullBlock {
    std::size_t kept;
    std::size_t written;
    const char *designation;
};

// Converts a full block (n bytes, not the last of the input) as
// jis_block_to does, in the same walk cutting it where the ISO-2022 block
// splitter would, when the block holds nothing but one-byte text, JIS X 0208
// pairs and the G0 designations of ASCII, JIS-Roman and JIS X 0208 (and
// neither a line end nor a byte alone in two-byte mode): then the result
// equals the splitter's cut followed by jis_block_to of the kept bytes. Out
// has room for n + 16 bytes. False otherwise (out is then unspecified).
bool jis_full_block_to(bool to_euc, const char *src, std::size_t n, bool two_byte, char *out,
                       JisFullBlock *result);

}  // namespace mbkit::legacy
