// The arithmetic conversions between the Japanese codesets (Shift_JIS,
// EUC-JP, ISO-2022-JP) and between Big5 and EUC-TW, in a sized form.
//
// Every routine reads the NUL-terminated src and writes into out, which has
// room for cap bytes including the terminator. It stops in front of a
// character that would not fit (together with a closing escape sequence where
// the target needs one), so out always holds whole characters followed by a
// NUL. The result is the number of bytes written before the terminator;
// *complete (when given) tells whether all of src was converted. The exported
// entry points call these with an unbounded capacity.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mbkit::legacy {

constexpr std::size_t kUnbounded = SIZE_MAX;

std::size_t sjis_to_euc(const char *src, char *out, std::size_t cap, bool *complete = nullptr);
std::size_t euc_to_sjis(const char *src, char *out, std::size_t cap, bool *complete = nullptr);
std::size_t sjis_to_jis(const char *src, char *out, std::size_t cap, bool *complete = nullptr);
std::size_t jis_to_sjis(const char *src, char *out, std::size_t cap, bool *complete = nullptr);
std::size_t jis_to_euc(const char *src, char *out, std::size_t cap, bool *complete = nullptr);
std::size_t euc_to_jis(const char *src, char *out, std::size_t cap, bool *complete = nullptr);
std::size_t big5_to_euctw(const char *src, char *out, std::size_t cap, bool *complete = nullptr);
std::size_t euctw_to_big5(const char *src, char *out, std::size_t cap, bool *complete = nullptr);

// ISO-2022-JP into Shift_JIS (to_euc false) or EUC-JP: the n bytes at src (no
// NUL among them), read from two-byte mode when two_byte is set, into out
// (room for n bytes; no terminator). The result equals jis_to_sjis or
// jis_to_euc of the same bytes behind an escape sequence into that mode.
std::size_t jis_block_to(bool to_euc, const char *src, std::size_t n, bool two_byte, char *out);

}  // namespace mbkit::legacy
