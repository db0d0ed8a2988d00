// The two coding steps of a blob job over zlib's raw DEFLATE.
#pragma once

#include <cstdint>

#include "util/zblob_stream.h"

namespace mbkit::zblob {

// Compresses every byte of source at level (1 to 9) into sink: the raw
// DEFLATE stream, then the CRC-32 of the input, least significant byte first.
// The blob header is the caller's. Returns kOk, kStreamError (zlib failed or
// the sink's room ran out, the source ended early), kNoMemory or
// kDescriptorError. sink.used() is the compressed size, trailer included.
int compress_stream(ByteSource &source, int level, ByteSink &sink);

// Decompresses the raw DEFLATE stream at input[0, length) into sink and
// checks the CRC-32 that follows the stream's last block. Returns kOk,
// kStreamError (damaged stream, bad or missing check value, more output than
// the sink's room), kNoMemory or kDescriptorError. sink.used() is the number
// of bytes produced.
int decompress_stream(const uint8_t *input, uint64_t length, ByteSink &sink);

}  // namespace mbkit::zblob
