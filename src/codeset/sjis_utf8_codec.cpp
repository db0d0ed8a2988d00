// The table codec between Shift_JIS and UTF-8 (see sjis_utf8_codec.h).
#include "codeset/sjis_utf8_codec.h"

#include <bit>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mbkit::codeset {

namespace {

// Converts between Shift_JIS and UTF-8 by table lookup and leaves to ICU whatever the tables
// cannot express. convert hands the whole input to ICU when the output might not fit; otherwise
// decode or encode supplies a per-unit step to walk, which copies ASCII runs and sends failing
// stretches through through_icu. The ICU pair and in_icu_ persist between calls, so one object
// serves one stream, with its pieces given in order.
inline void put_entry(char *&o, std::uint32_t e) {
    // Room for four bytes is there (see fits); the length says how many count.
    if constexpr (std::endian::native == std::endian::little) {
        // Stores all four bytes at once; those beyond the entry's length are overwritten by the
        // next unit or the terminator.
        std::memcpy(o, &e, 4);
    } else {
        for (int i = 0; i < 3; ++i)
            o[i] = static_cast<char>((e >> (8 * i)) & 0xFF);
    }
    o += entry_length(e);
}

}  // namespace

SjisUtf8Codec::SjisUtf8Codec(const SjisUtf8Tables &tables, bool to_utf8)
    : t_(tables), to_utf8_(to_utf8), resync_below_(to_utf8 ? 0x40 : 0x80) {}

SjisUtf8Codec::~SjisUtf8Codec() = default;

bool SjisUtf8Codec::fits(std::size_t n, std::size_t cap) const {
    // Strictly greater, which leaves a byte for the terminator: 10 bytes into UTF-8 need a cap of
    // at least 31. That spare byte also covers the four-byte store in put_entry.
    return cap > (to_utf8_ ? 3 : 2) * n;
}

// Bytes 01-7F that stand for themselves, sixteen at a time.
std::size_t plain_ascii_run(const SjisUtf8Tables &t, const unsigned char *p, std::size_t n) {
    std::size_t i = 0;
    if (n == 0 || p[0] >= 0x80) return 0;  // inside non-ASCII text
#if defined(__SSE2__)
    const __m128i r0 = _mm_set1_epi8(static_cast<char>(t.rotated[0]));
    const __m128i r1 = _mm_set1_epi8(static_cast<char>(t.rotated[1]));
    const __m128i r2 = _mm_set1_epi8(static_cast<char>(t.rotated[2]));
    const __m128i r3 = _mm_set1_epi8(static_cast<char>(t.rotated[3]));
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        const __m128i hit =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, r0), _mm_cmpeq_epi8(v, r1)),
                         _mm_or_si128(_mm_cmpeq_epi8(v, r2), _mm_cmpeq_epi8(v, r3)));
        // The sign bits mark bytes from 80 up, and hit marks rotated values. The lowest set bit is
        // the first stop: a mask of 0x0100 means eight more plain bytes.
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(v) | _mm_movemask_epi8(hit));
        if (mask != 0) return i + static_cast<std::size_t>(std::countr_zero(mask));
    }
#endif
    // Handles the last bytes, fewer than sixteen, or the whole run without SSE2.
    while (i < n && p[i] < 0x80 && t.plain[p[i]])
        ++i;
    return i;
}

bool SjisUtf8Codec::through_icu(Bytes p, Bytes until, char *&o, char *limit) {
    // Opened once and kept. A pair that failed to open stays and fails again at once, while a
    // failed allocation leaves null and is tried again on the next call.
    if (!icu_) {
        const CodesetDescriptor &sjis = *find_descriptor(kShiftJisId);
        const CodesetDescriptor &utf8 = *find_descriptor(kUtf8Id);
        icu_.reset(new (std::nothrow) icu::ConverterPair(
            to_utf8_ ? sjis.converter : utf8.converter, to_utf8_ ? utf8.converter : sjis.converter,
            icu::PairOptions{.close_shift_state = false, .utf8_target = to_utf8_}));
    }
    if (!icu_ || !icu_->ok()) return false;
    Converted c =
        icu_->convert(reinterpret_cast<const char *>(p), static_cast<std::size_t>(until - p), o,
                      static_cast<std::size_t>(limit - o));
    o += c.written;
    // A stretch ending at or above the limit may have left ICU inside a unit. If a Shift_JIS call
    // ends in lead 83, this becomes true, and the next call gives its first byte, say 5C, to ICU
    // to complete the pair.
    in_icu_ = until == p || until[-1] >= resync_below_;
    return c.complete;
}

Converted SjisUtf8Codec::convert(const char *src, std::size_t n, char *out, std::size_t cap) {
    auto p = reinterpret_cast<Bytes>(src);
    if (!fits(n, cap)) {
        char *o = out;
        bool complete = through_icu(p, p + n, o, out + cap);
        // Set whatever the last byte was, so that the next call starts in ICU and the tables take
        // over only after a resync byte.
        in_icu_ = true;
        *o = '\0';
        return {static_cast<std::size_t>(o - out), complete};
    }
    return to_utf8_ ? decode(p, p + n, out, cap) : encode(p, p + n, out, cap);
}

// The walk both directions share: what ICU was in the middle of first, ASCII
// runs copied, every other unit through `unit` (the bytes it took, 0 when the
// tables have no form for it), and ICU from such a unit to the next byte
// below resync_below_.
template <typename Unit>
Converted SjisUtf8Codec::walk(Bytes p, Bytes end, char *out, std::size_t cap, Unit unit) {
    char *o = out;
    char *limit = out + cap;
    // The byte that resyncs belongs to the stretch, since ICU must read it to be back in its
    // initial state. From UTF-8, FF 41 42 sends FF 41 to ICU and resumes the tables at 42.
    auto resync = [&](Bytes q) {
        while (q < end && *q >= resync_below_)
            ++q;
        return q < end ? q + 1 : end;
    };
    if (in_icu_ && p < end) {
        Bytes r = resync(p);
        if (!through_icu(p, r, o, limit)) return {static_cast<std::size_t>(o - out), false};
        p = r;
    }
    while (p < end) {
        // The test guarantees a run of at least one byte, so the loop always advances.
        if (*p < 0x80 && t_.plain[*p]) {
            const std::size_t run = plain_ascii_run(t_, p, static_cast<std::size_t>(end - p));
            std::memcpy(o, p, run);
            o += run;
            p += run;
            continue;
        }
        // A unit that returns 0 has written nothing and left o alone, so ICU can start from the
        // same place.
        if (const std::size_t took = unit(p, end, o); took != 0) {
            p += took;
            continue;
        }
        Bytes r = resync(p + 1);
        if (!through_icu(p, r, o, limit)) return {static_cast<std::size_t>(o - out), false};
        p = r;
    }
    *o = '\0';
    return {static_cast<std::size_t>(o - out), true};
}

Converted SjisUtf8Codec::decode(Bytes p, Bytes end, char *out, std::size_t cap) {
    return walk(p, end, out, cap, [this](Bytes q, Bytes e, char *&o) -> std::size_t {
        const unsigned b = *q;
        if (t_.kind[b] == SjisUtf8Tables::kSingle) {
            put_entry(o, t_.single[b]);
            return 1;
        }
        // A lead that is the last byte falls through to 0 and goes to ICU, which holds it for the
        // next call.
        if (t_.kind[b] == SjisUtf8Tables::kLead && e - q >= 2) {
            if (const std::uint32_t entry = t_.pair_entry(b, q[1]); entry != 0) {
                put_entry(o, entry);
                return 2;
            }
        }
        return 0;
    });
}

Converted SjisUtf8Codec::encode(Bytes p, Bytes end, char *out, std::size_t cap) {
    return walk(p, end, out, cap, [this](Bytes q, Bytes e, char *&o) -> std::size_t {
        std::size_t len = 1;
        const long c = *q < 0x80 ? *q : utf8_bmp(q, static_cast<std::size_t>(e - q), &len);
        // Malformed and four-byte sequences give -1 and NUL gives 0; neither is looked up.
        const std::uint16_t v = c > 0 ? t_.encode[c] : 0;
        if (v == 0) return 0;
        // A two-byte code is stored high byte first: E3 82 BD is U+30BD, whose entry 835C becomes
        // 83 5C.
        if (v >= 0x100) *o++ = static_cast<char>(v >> 8);
        *o++ = static_cast<char>(v & 0xFF);
        return len;
    });
}

const SjisUtf8Tables *tables_for_pair(const CodesetDescriptor &from, const CodesetDescriptor &to,
                                      std::size_t n) {
    const CodesetDescriptor *sjis = find_descriptor(kShiftJisId);
    const CodesetDescriptor *utf8 = find_descriptor(kUtf8Id);
    const bool pair = (&from == sjis && &to == utf8) || (&from == utf8 && &to == sjis);
    // Returning here keeps n from being counted towards warming the tables for other pairs.
    if (!pair || icu::open_converter_routine() != ucnv_open) return nullptr;
    return sjis_utf8_tables_after(n);
}

}  // namespace mbkit::codeset
