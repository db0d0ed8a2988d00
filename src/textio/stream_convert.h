// Conversion of streams: the block reader and the whole-stream conversion
// that the file conversion and the mbkit tool share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>

namespace mbkit::textio {

constexpr int kBlockBytes = 8192;

// Reads up to len bytes of text in codeset id from stream into buf (len + 1
// bytes) and terminates them. When the block is full and the codeset is
// multibyte, it ends on a character boundary: a character cut by the end is
// given back to the stream (the position moves back by its bytes, so it
// starts the next read), and bytes that are invalid or NUL become "?".
// Returns the bytes kept; 0 at end of file or on a read error.
int read_block(char *buf, int len, FILE *stream, int id);

// The whole-character part of a full block of n bytes in codeset id: its
// length, n unless the block ends inside a character. Invalid bytes and NULs
// in front of that point become "?". Single-byte codesets keep all n.
std::size_t whole_characters(char *buf, std::size_t n, int id);

// Progress of a stream conversion: bytes of input consumed so far.
using Progress = std::function<void(uint64_t consumed)>;

// Converts all of src from codeset from into codeset to, writing to dst, in
// blocks of kBlockBytes. A character cut by a block's end is carried into
// the next block in memory, so pipes convert as files do. Text in an escape-sequence codeset is cut
// only between whole characters and escape sequences, and each block starts with the designations
// in force, so no block loses the shift state. Embedded NULs become "?" in every block. Returns
// false on a read or write error.
bool convert_stream(FILE *src, FILE *dst, int from, int to, const Progress &progress = {});

}  // namespace mbkit::textio
