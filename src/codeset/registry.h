// The codeset registry: 66 codeset ids, their descriptors, the native codeset,
// and the walk by whole characters that every multibyte string function,
// the conversion engine and the file readers build on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "mbkit/codeset.h"

namespace mbkit::codeset {

// The ids the codeset core names most, from the public names (mbkit/codeset.h).
constexpr int kCodesetCount = MBKIT_CS_COUNT;
constexpr int kWesternId = MBKIT_CS_WINDOWS_1252;
constexpr int kIso2022JpId = MBKIT_CS_ISO_2022_JP;
constexpr int kEucJpId = MBKIT_CS_EUC_JP;
constexpr int kShiftJisId = MBKIT_CS_SHIFT_JIS;
constexpr int kUtf16Id = MBKIT_CS_UTF16;
constexpr int kUtf8Id = MBKIT_CS_UTF8;

// Bound value for callers that do not need a bound.
constexpr uint64_t kNoBound = 2147483647;

// Descriptor flags.
enum DescriptorFlag : uint8_t {
    kFlagUtf8 = 1,              // stepped as UTF-8; converted through ICU
    kFlagLongerAfterAscii = 2,  // an ASCII byte may begin a longer character
    kFlagJapanese = 4,
    kFlagChinese = 8,
    kFlagKorean = 16,
    kFlagCyrillic = 32,
    kFlagIso2022 = 64,
    kFlagWideForm = 128,  // no byte form the engine can produce
};

// Byte class bits.
enum ByteClass : uint8_t {
    kByteSafe = 1,     // a whole character wherever it occurs
    kByteUnnamed = 2,  // carried by the tables, read by nothing
    kByteSingle = 4,   // a whole character at a character boundary
    kByteLead = 8,     // starts a character of more than one byte
};

// Length of the character at p, examining at most avail bytes:
//   0    p is null, avail is 0, or *p is NUL;
//   n>0  the character's full length; n > avail means it is incomplete
//        (only the avail bytes present were checked);
//   -1   the lead byte cannot start a character, or an examined following
//        byte is out of range.
// Never reads beyond avail bytes nor beyond a NUL.
using CharLenFn = int (*)(const char *p, uint64_t avail);

struct CodesetDescriptor {
    CharLenFn char_length;
    uint8_t max_char_length;  // 1 single-byte; 2-4 legacy multibyte; 18 UTF-8; 0 ISO-2022, UTF-16
    uint8_t flags;
    const char *converter;  // ICU converter name, or null
    uint8_t byte_class[256];
};

// The codeset table: 66 descriptor pointers, then three bytes. Only the
// multibyte flag changes at run time; the separators are constants.
struct CodesetTable {
    const CodesetDescriptor *by_id[kCodesetCount];
    uint8_t multibyte;       // whether the native codeset has characters of more than one byte
    char group_separator;    // ","
    char decimal_separator;  // "."
};

extern CodesetTable g_table;

inline bool valid_id(int id) {
    return id >= 0 && id < kCodesetCount;
}

// The descriptor of a valid id, or null.
inline const CodesetDescriptor *find_descriptor(int id) {
    return valid_id(id) ? g_table.by_id[id] : nullptr;
}

// The descriptor for the per-id queries: codeset 0 for an id out of range.
inline const CodesetDescriptor &descriptor_or_western(int id) {
    return *g_table.by_id[valid_id(id) ? id : kWesternId];
}

// The bytes a character-length probe examines when the caller has no better
// bound: the maximum character length, or one for the escape-sequence and
// wide codesets (maximum 0), whose length rule counts byte by byte. Probing
// with 0 would report every character as absent.
inline uint64_t probe_length(const CodesetDescriptor &d) {
    return d.max_char_length != 0 ? d.max_char_length : 1;
}

// The native codeset id and descriptor as they stand; callers run the lazy
// initialisation guard first.
int native_id();
const CodesetDescriptor &native_descriptor();

struct Step {
    uint64_t bytes;
    uint64_t chars;
};

// The whole-character prefix of s under a byte bound n and a character bound
// k (pass kNoBound for a bound not needed). The walk ends in front of a NUL,
// the first invalid character, the first incomplete character, or a bound.
// Single-byte codesets count bytes before the first NUL within min(n, k).
Step step(const CodesetDescriptor &d, const char *s, uint64_t n, uint64_t k);

// The UTF-8 walk, whatever the native codeset. A character is a base code
// point followed by its combining marks, except that a mark after ASCII
// punctuation or a control begins a character of its own. A byte bound may
// stop between a base and its marks; a character bound never does.
Step step_utf8(const char *s, uint64_t n, uint64_t k);

// The bytes of the well-formed code points at s within n bytes, in front of
// the first NUL, ill-formed or incomplete sequence: where step_utf8 without a
// character bound stops (combining marks never stop it), found without
// grouping marks, so it is cheaper.
uint64_t utf8_valid_prefix(const char *s, uint64_t n);

// Structural length of the UTF-8 sequence at p: 0 for null, avail 0 or NUL;
// -1 for a lead byte 80-BF or F8-FF or a following byte not 10xxxxxx; the
// full length when avail ends inside the sequence.
int utf8_sequence_length(const char *p, uint64_t avail);

// Character-length routines of the length rules, for the descriptors.
int char_length_single(const char *p, uint64_t avail);
int char_length_euc_jp(const char *p, uint64_t avail);
int char_length_shift_jis(const char *p, uint64_t avail);
int char_length_euc_2byte(const char *p, uint64_t avail);
int char_length_big5(const char *p, uint64_t avail);
int char_length_euc_tw(const char *p, uint64_t avail);
int char_length_korean_unified(const char *p, uint64_t avail);
int char_length_korean_combined(const char *p, uint64_t avail);
int char_length_utf8(const char *p, uint64_t avail);

}  // namespace mbkit::codeset
