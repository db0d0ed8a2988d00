// One-pass conversion of full blocks: through the Shift_JIS <-> UTF-8
// tables, and by the arithmetic between Shift_JIS and EUC-JP.
//
// Which units pass:
//   Shift_JIS   what the walk accepts (01-7F, A1-DF; lead 81-9F/E0-EF with a
//               trail 40-FC) and has a decode entry
//   EUC-JP      01-7F, A1-FE + A1-FE, 8E + A1-DF, whose Shift_JIS form (the
//               arithmetic the path through Shift_JIS takes) has an entry
//   UTF-8       ASCII and well-formed two- and three-byte sequences whose
//               code point has an encode entry
// Between Shift_JIS and EUC-JP every unit the walk accepts passes (EUC-JP
// 8F + A1-FE + A1-FE too: 8F as it is, then the pair). Any other unit sends
// the block the ordinary way. A unit cut by the end of the block is cut where
// the walk would cut it (its length exceeds what is left), so it starts the
// next block.
#include "codeset/table_blocks.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "codeset/ascii_run.h"
#include "codeset/euc_mixed_runs.h"
#include "codeset/halfwidth.h"
#include "codeset/jis_pair_runs.h"
#include "codeset/legacy_units.h"
#include "codeset/registry.h"
#include "codeset/sjis_utf8_codec.h"

namespace mbkit::codeset {

namespace {

using Bytes = const unsigned char *;
namespace lg = mbkit::legacy;

enum class Source { kShiftJis, kEucJp };  // into UTF-8
enum class Target { kShiftJis, kEucJp };  // from UTF-8

// A walk over a block: at is where it stopped (the end, or in front of a
// unit the block's end splits), o where the output stands.
struct Walk {
    Bytes begin;
    Bytes end;
    char *o;
    Bytes at = nullptr;
};

inline void put_entry(char *&o, std::uint32_t e) {
    const unsigned len = entry_length(e);
    o[0] = static_cast<char>(e & 0xFF);
    o[1] = static_cast<char>((e >> 8) & 0xFF);
    o[2] = static_cast<char>((e >> 16) & 0xFF);
    o += len;
}

// Shift_JIS or EUC-JP into UTF-8.
template <Source S>
bool decode(const SjisUtf8Tables &t, Walk &w) {
    Bytes p = w.begin;
    char *o = w.o;
    while (p < w.end) {
        const unsigned b = *p;
        if (b < 0x80 && t.plain[b]) {
            const std::size_t run = plain_ascii_run(t, p, static_cast<std::size_t>(w.end - p));
            std::memcpy(o, p, run);
            o += run;
            p += run;
            continue;
        }
        const std::size_t left = static_cast<std::size_t>(w.end - p);
        std::uint32_t e = 0;
        std::size_t len = 1;
        if (b < 0x80) {
            e = t.single[b];
        } else if constexpr (S == Source::kShiftJis) {
            if (lg::is_halfwidth(b)) {
                e = t.single[b];
            } else if (lg::is_sjis_lead(b)) {
                if (left < 2) {
                    break;  // the cut unit starts the next block
                }
                len = 2;
                if (lg::is_sjis_trail(p[1])) e = t.pair_entry(b, p[1]);
            }
        } else {
            if (lg::is_euc_byte(b) || b == 0x8E) {
                if (left < 2) {
                    break;  // the cut unit starts the next block
                }
                len = 2;
                const unsigned c = p[1];
                if (b == 0x8E) {
                    if (lg::is_halfwidth(c)) e = t.single[c];
                } else if (lg::is_euc_byte(c)) {
                    e = t.euc_pair[(b - 0xA1) * 94 + (c - 0xA1)];
                }
            }
        }
        if (e == 0) return false;
        put_entry(o, e);
        p += len;
    }
    w.at = p;
    w.o = o;
    return true;
}

// UTF-8 into Shift_JIS or EUC-JP.
template <Target T>
bool encode(const SjisUtf8Tables &t, Walk &w) {
    Bytes p = w.begin;
    char *o = w.o;
    while (p < w.end) {
        if (*p < 0x80 && t.plain[*p]) {
            const std::size_t run = plain_ascii_run(t, p, static_cast<std::size_t>(w.end - p));
            std::memcpy(o, p, run);
            o += run;
            p += run;
            continue;
        }
        std::size_t len = 1;
        const long c = *p < 0x80 ? *p : utf8_bmp(p, static_cast<std::size_t>(w.end - p), &len);
        if (c < 0) {
            // A sequence the end of the block cuts, as the walk sees it.
            const auto left = static_cast<uint64_t>(w.end - p);
            const int need =
                find_descriptor(kUtf8Id)->char_length(reinterpret_cast<const char *>(p), left);
            if (need > 0 && static_cast<uint64_t>(need) > left && left < 4) {
                break;  // the cut unit starts the next block
            }
            return false;
        }
        const unsigned v = T == Target::kEucJp ? t.encode_euc[c] : t.encode[c];
        if (v == 0) return false;
        if (v >= 0x100) *o++ = static_cast<char>(v >> 8);
        *o++ = static_cast<char>(v & 0xFF);
        p += len;
    }
    w.at = p;
    w.o = o;
    return true;
}

// Copies the ASCII run at p (no NUL in a block) and returns its length.
// Sixteen bytes at a time while that many are left: each group is stored
// whole and the output advanced past its ASCII bytes only, which every
// caller's output room allows (its output never exceeds 4.5 bytes per input
// byte plus an escape sequence, and it holds converted_room(n), 5 n + 8).
inline std::size_t copy_ascii(Bytes p, Bytes end, char *&o) {
#if defined(__SSE2__)
    std::size_t done = 0;
    while (end - (p + done) >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + done));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o + done), v);
        if (const int mask = _mm_movemask_epi8(v); mask != 0) {
            done += static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
            o += done;
            return done;
        }
        done += 16;
    }
    o += done;
    if (done != 0) return done;
#endif
    const auto run =
        static_cast<std::size_t>(detail::first_high_byte(p, static_cast<uint64_t>(end - p)));
    std::memcpy(o, p, run);
    o += run;
    return run;
}

// Shift_JIS into EUC-JP by the arithmetic.
bool sjis_to_euc(Walk &w) {
    Bytes p = w.begin;
    char *o = w.o;
    while (p < w.end) {
        const unsigned b = *p;
        if (b < 0x80) {
            p += copy_ascii(p, w.end, o);
            continue;
        }
        if (lg::is_halfwidth(b)) {
            *o++ = static_cast<char>(0x8E);
            *o++ = static_cast<char>(b);
            ++p;
            continue;
        }
        if (!lg::is_sjis_lead(b)) return false;
        // A run of pairs: eight at a time.
        if (const std::size_t run =
                lg::sjis_pair_runs_to_jis(p, static_cast<std::size_t>(w.end - p), o, 0x80);
            run != 0) {
            p += run;
            o += run;
            continue;
        }
        if (w.end - p < 2) {
            break;  // the cut unit starts the next block
        }
        if (!lg::is_sjis_trail(p[1])) return false;
        int first = static_cast<int>(b), second = static_cast<int>(p[1]);
        lg::sjis_pair_to_jis(first, second);
        *o++ = static_cast<char>(first + 0x80);
        *o++ = static_cast<char>(second + 0x80);
        p += 2;
    }
    w.at = p;
    w.o = o;
    return true;
}

// EUC-JP into Shift_JIS by the arithmetic.
bool euc_to_sjis(Walk &w) {
    Bytes p = w.begin;
    char *o = w.o;
    Bytes mixed_from = p;  // where the mixed kernel is tried next
    while (p < w.end) {
        // ASCII and pairs mixed, sixteen bytes at a time; past a group it
        // does not take, the units below until that group is behind.
        if (p >= mixed_from) {
            const std::size_t run =
                lg::euc_mixed_runs_to_sjis(p, static_cast<std::size_t>(w.end - p), o);
            p += run;
            o += run;
            mixed_from = p + 16;
            if (p >= w.end) break;
        }
        const unsigned b = *p;
        if (b < 0x80) {
            p += copy_ascii(p, w.end, o);
            continue;
        }
        const auto left = static_cast<std::size_t>(w.end - p);
        if (b == 0x8F) {
            // JIS X 0212: 8F stays, the pair after it converts as any pair.
            for (std::size_t i = 1; i < 3 && i < left; ++i)
                if (!lg::is_euc_byte(p[i])) return false;
            if (left < 3) {
                break;  // the cut unit starts the next block
            }
            *o++ = static_cast<char>(b);
            ++p;
            continue;
        }
        if (!lg::is_euc_byte(b) && b != 0x8E) return false;
        if (b != 0x8E) {
            // A run of pairs: sixteen bytes A1-FE at a time.
            const std::size_t run = lg::jis_pair_runs_to_sjis(p, left, o, 0x80);
            p += run;
            o += run;
            if (run != 0) continue;
        }
        if (left < 2) {
            break;  // the cut unit starts the next block
        }
        const unsigned t = p[1];
        if (b == 0x8E) {
            if (!lg::is_halfwidth(t)) return false;
            *o++ = static_cast<char>(t);
        } else {
            if (!lg::euc_pair_to_sjis(p, o)) return false;
            o += 2;
        }
        p += 2;
    }
    w.at = p;
    w.o = o;
    return true;
}

inline void put_escape(char *&o, const char (&seq)[4]) {
    std::memcpy(o, seq, lg::kEscapeLength);
    o += lg::kEscapeLength;
}

// Shift_JIS into ISO-2022-JP by the arithmetic: pairs and half-width bytes
// (widened, marks not joined) in two-byte mode, ASCII in one-byte mode, the
// mode closed at the end.
bool sjis_to_jis(Walk &w) {
    Bytes p = w.begin;
    char *o = w.o;
    bool two_byte = false;
    while (p < w.end) {
        const unsigned b = *p;
        if (b < 0x80) {
            if (two_byte) put_escape(o, lg::kEscRoman);
            two_byte = false;
            p += copy_ascii(p, w.end, o);
            continue;
        }
        int first = 0, second = 0;
        std::size_t len = 1;
        if (lg::is_halfwidth(b)) {
            const lg::SjisPair full = lg::fullwidth_of(b);
            first = full.lead;
            second = full.trail;
        } else if (lg::is_sjis_lead(b)) {
            // A run of pairs, eight at a time, in two-byte mode.
            if (!two_byte && w.end - p >= 16) {
                put_escape(o, lg::kEscKanji);
                two_byte = true;
            }
            if (const std::size_t run =
                    lg::sjis_pair_runs_to_jis(p, static_cast<std::size_t>(w.end - p), o, 0);
                run != 0) {
                p += run;
                o += run;
                continue;
            }
            if (w.end - p < 2) {
                break;  // the cut unit starts the next block
            }
            if (!lg::is_sjis_trail(p[1])) return false;
            first = static_cast<int>(b);
            second = p[1];
            len = 2;
        } else {
            return false;
        }
        lg::sjis_pair_to_jis(first, second);
        if (!two_byte) put_escape(o, lg::kEscKanji);
        two_byte = true;
        *o++ = static_cast<char>(first);
        *o++ = static_cast<char>(second);
        p += len;
    }
    if (two_byte) put_escape(o, lg::kEscRoman);
    w.at = p;
    w.o = o;
    return true;
}

bool convert_by_arithmetic(Walk &w, int from, int to) {
    if (from == kShiftJisId && to == kIso2022JpId) return sjis_to_jis(w);
    if (from == kShiftJisId && to == kEucJpId) return sjis_to_euc(w);
    if (from == kEucJpId && to == kShiftJisId) return euc_to_sjis(w);
    return false;
}

}  // namespace

bool convert_full_block(const char *block, std::size_t n, int from, int to, char *out,
                        FullBlock *result) {
    const bool sjis_utf8 = from == kShiftJisId && to == kUtf8Id;
    const bool euc_utf8 = from == kEucJpId && to == kUtf8Id;
    const bool utf8_sjis = from == kUtf8Id && to == kShiftJisId;
    const bool utf8_euc = from == kUtf8Id && to == kEucJpId;
    Walk w{reinterpret_cast<Bytes>(block), reinterpret_cast<Bytes>(block) + n, out};
    bool ok = false;
    if (!sjis_utf8 && !euc_utf8 && !utf8_sjis && !utf8_euc) {
        ok = convert_by_arithmetic(w, from, to);
    } else {
        const CodesetDescriptor *sjis = find_descriptor(kShiftJisId);
        const CodesetDescriptor *utf8 = find_descriptor(kUtf8Id);
        const SjisUtf8Tables *t =
            from == kUtf8Id ? tables_for_pair(*utf8, *sjis, n) : tables_for_pair(*sjis, *utf8, n);
        if (t == nullptr) return false;
        ok = sjis_utf8   ? decode<Source::kShiftJis>(*t, w)
             : euc_utf8  ? decode<Source::kEucJp>(*t, w)
             : utf8_sjis ? encode<Target::kShiftJis>(*t, w)
                         : encode<Target::kEucJp>(*t, w);
    }
    if (!ok || w.at == w.begin) return false;
    *w.o = '\0';
    result->kept = static_cast<std::size_t>(w.at - w.begin);
    result->written = static_cast<std::size_t>(w.o - out);
    return true;
}

}  // namespace mbkit::codeset
