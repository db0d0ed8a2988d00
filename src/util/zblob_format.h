// The compressed blob container: result codes, header layout, trailer.
//
//   offset 0  1F 8C        magic
//          2  02           format byte (written, not examined on reading)
//          3  00           zero byte   (written, not examined on reading)
//          4  u32 LE       uncompressed length
//          8  raw DEFLATE  RFC 1951, no zlib header, no Adler-32
//     end - 4 u32 LE       CRC-32 (gzip/zip variant) of the uncompressed data
#pragma once

#include <cstddef>
#include <cstdint>

namespace mbkit::zblob {

// Result codes of the blob jobs.
inline constexpr int kOk = 0;
inline constexpr int kShortOutput = 3005;      // fewer bytes than the header declares
inline constexpr int kStreamError = 3006;      // damaged stream, bad check value, missing input
inline constexpr int kNoMemory = 3007;         // allocation failed, or zlib ran out of memory
inline constexpr int kBadArgument = 3008;      // memory sink without out, source without data
inline constexpr int kDescriptorError = 3009;  // seek, file status, read or write failed

inline constexpr std::size_t kHeaderSize = 8;
// The most bytes n compressed bytes can expand to is taken as
// kMaxExpansion * n + kExpansionSlack (DEFLATE's limit is about 1032 : 1).
inline constexpr uint64_t kMaxExpansion = 1033;
inline constexpr uint64_t kExpansionSlack = 1024;
inline constexpr std::size_t kTrailerSize = 4;
inline constexpr uint8_t kMagic0 = 0x1F;
inline constexpr uint8_t kMagic1 = 0x8C;
inline constexpr uint8_t kFormatByte = 2;

inline void store_le32(uint8_t *p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

inline uint32_t load_le32(const uint8_t *p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

inline void encode_header(uint8_t *h, uint32_t length) {
    h[0] = kMagic0;
    h[1] = kMagic1;
    h[2] = kFormatByte;
    h[3] = 0;
    store_le32(h + 4, length);
}

// Readers look at the magic only; bytes 2 and 3 may hold anything.
inline bool has_blob_magic(const uint8_t *h) {
    return h[0] == kMagic0 && h[1] == kMagic1;
}

inline uint32_t declared_length(const uint8_t *h) {
    return load_le32(h + 4);
}

// Bytes a compression job reserves for a blob of n input bytes: the header,
// the DEFLATE stream and the trailer all fit in it (zlib's worst case for raw
// DEFLATE at the default parameters is n + n/4096 + n/16384 + n/2^25 + 7).
inline uint64_t compression_room(uint64_t n) {
    return n + (n + 8) / 100 + 20;
}

}  // namespace mbkit::zblob
