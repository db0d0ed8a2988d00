// Candidate-and-verify searches at character boundaries.
#include "mbstring/search_walk.h"

#include <cstring>

#include "mbstring/ascii_scan.h"

namespace mbkit::mbstring {

namespace {

// Walks from the boundary b to the first boundary at or after target (which
// lies before the terminator). Null when mode is kStop and an invalid
// character comes first.
const char *walk_to(const CodesetDescriptor &d, const char *b, const char *target, OnInvalid mode) {
    // Codesets of maximum length 0 give length 0 for every character: no
    // ASCII run is a run of characters there.
    bool ascii_whole = d.max_char_length != 0;
    while (b < target) {
        if (ascii_whole && static_cast<uint8_t>(*b) < 0x80) {
            size_t run = high_byte_offset(b, static_cast<size_t>(target - b));
            // All but the run's last byte are whole characters; the last one
            // may carry combining marks (UTF-8) and is stepped below.
            b += run - 1;
        }
        int len = char_length_at(d, b);
        if (len <= 0) {
            if (mode == OnInvalid::kStop) return nullptr;
            len = 1;
        }
        b += len;
    }
    return b;
}

// UTF-8, for a target that is an ASCII byte. Combining marks are never
// ASCII and the length routine never reaches past a byte that does not
// continue a sequence, so every ASCII byte is a boundary of the walk, and
// every sequence that breaks the structural rule is one too. The walk thus
// reaches target unless (kStop) such a sequence stands before it.
const char *walk_utf8_to_ascii(const char *b, const char *target, OnInvalid mode) {
    if (mode == OnInvalid::kStepByte) return target;
    while (b < target) {
        b += high_byte_offset(b, static_cast<size_t>(target - b));
        if (b == target) break;
        int len = codeset::utf8_sequence_length(b, 4);
        if (len <= 0) return nullptr;
        b += len;
    }
    return target;
}

// Two-byte codesets (Shift_JIS, GB2312, Big5, the Korean unified code,
// EUC-KR) in which every lead byte is also a valid trail after any lead and
// no other byte begins a two-byte character. A byte that is not a lead ends
// a character wherever it stands, so the bytes behind the last one pair up
// into characters.
bool pairs_by_parity(const CodesetDescriptor &d) {
    for (int id : kParityCodesets)
        if (&d == codeset::g_table.by_id[id]) return true;
    return false;
}

// The first boundary at or after target, found backwards from target: by
// the parity of the run of lead bytes in front of it. Invalid characters are
// passed over one byte at a time, as in OnInvalid::kStepByte.
const char *parity_boundary(const CodesetDescriptor &d, const char *b, const char *target) {
    const char *p = target;
    while (p > b && (d.byte_class[static_cast<uint8_t>(p[-1])] & codeset::kByteLead))
        --p;
    if ((target - p) % 2 == 0) return target;
    // target - 1 begins a character; target is its trail unless out of range.
    return char_length_at(d, target - 1) == 2 ? target + 1 : target;
}

const char *walk_to_candidate(const CodesetDescriptor &d, const char *b, const char *target,
                              OnInvalid mode) {
    if ((d.flags & codeset::kFlagUtf8) && d.max_char_length != 0 &&
        static_cast<uint8_t>(*target) < 0x80)
        return walk_utf8_to_ascii(b, target, mode);
    if (mode == OnInvalid::kStepByte && pairs_by_parity(d)) return parity_boundary(d, b, target);
    return walk_to(d, b, target, mode);
}

// The shared loop: find(b) proposes the next candidate at or after b (null:
// none); accept(q, len) decides at a candidate that is a boundary, given
// the length of the character there.
template <typename Find, typename Accept>
const char *search(const CodesetDescriptor &d, const char *s, OnInvalid mode, Find find,
                   Accept accept) {
    const char *b = s;
    for (;;) {
        const char *q = find(b);
        if (q == nullptr) return nullptr;
        b = walk_to_candidate(d, b, q, mode);
        if (b == nullptr) return nullptr;
        if (b != q) continue;  // q lies inside the character that ends at b
        int len = char_length_at(d, q);
        if (accept(q, len)) return q;
        if (len <= 0) {
            if (mode == OnInvalid::kStop) return nullptr;
            len = 1;
        }
        b = q + len;
    }
}

// Whether the len bytes at c form one of the characters of set.
bool is_char_of_set(const CodesetDescriptor &d, const char *c, int len, const char *set) {
    for (const char *m = set; *m != '\0';) {
        int mlen = char_length_at(d, m);
        if (mlen <= 0) return false;
        if (mlen == len && std::memcmp(m, c, static_cast<size_t>(len)) == 0) return true;
        m += mlen;
    }
    return false;
}

bool all_bytes_safe(const CodesetDescriptor &d, const char *set) {
    for (const char *p = set; *p != '\0'; ++p)
        if (!is_safe(d, static_cast<uint8_t>(*p))) return false;
    return true;
}

}  // namespace

const char *find_byte_at_boundary(const CodesetDescriptor &d, const char *s, uint8_t ch) {
    return search(
        d, s, OnInvalid::kStepByte, [ch](const char *b) { return std::strchr(b, ch); },
        [](const char *, int) { return true; });
}

const char *find_pattern_at_boundary(const CodesetDescriptor &d, const char *s,
                                     const char *pattern) {
    return search(
        d, s, OnInvalid::kStop, [pattern](const char *b) { return std::strstr(b, pattern); },
        [](const char *, int) { return true; });
}

// Every character of set begins with a byte of set, so the bytes of set
// propose a superset of the matches.
const char *find_char_of_set(const CodesetDescriptor &d, const char *s, const char *set) {
    return search(
        d, s, OnInvalid::kStop,
        [set](const char *b) -> const char * {
            const char *q = b + std::strcspn(b, set);
            return *q == '\0' ? nullptr : q;
        },
        [&d, set](const char *q, int len) { return len > 0 && is_char_of_set(d, q, len, set); });
}

const char *substring_search(const CodesetDescriptor &d, const char *s, const char *pattern) {
    if (s == nullptr) return nullptr;
    if (pattern == nullptr || *pattern == '\0') return s;
    if (is_single_byte(d) || is_safe(d, static_cast<uint8_t>(*pattern)))
        return std::strstr(s, pattern);
    return find_pattern_at_boundary(d, s, pattern);
}

const char *set_search(const CodesetDescriptor &d, const char *s, const char *set) {
    if (s == nullptr || set == nullptr) return nullptr;
    if (is_single_byte(d) || (!longer_after_ascii(d) && all_bytes_safe(d, set)))
        return std::strpbrk(s, set);
    return find_char_of_set(d, s, set);
}

size_t set_complement_span(const CodesetDescriptor &d, const char *s, const char *set) {
    if (is_single_byte(d) || (!longer_after_ascii(d) && all_bytes_safe(d, set)))
        return std::strcspn(s, set);
    const char *p = find_char_of_set(d, s, set);
    return p != nullptr ? static_cast<size_t>(p - s) : std::strlen(s);
}

// Each character of s is looked up in set as a substring at its boundaries.
size_t set_span(const CodesetDescriptor &d, const char *s, const char *set) {
    if (is_single_byte(d)) return std::strspn(s, set);
    char one[32];
    const char *p = s;
    while (*p != '\0') {
        int len = char_length_at(d, p);
        if (len <= 0 || static_cast<size_t>(len) >= sizeof one) break;
        std::memcpy(one, p, static_cast<size_t>(len));
        one[len] = '\0';
        if (substring_search(d, set, one) == nullptr) break;
        p += len;
    }
    return static_cast<size_t>(p - s);
}

}  // namespace mbkit::mbstring
