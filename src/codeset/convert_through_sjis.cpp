// EUC-JP to UTF-8 and UTF-8 to EUC-JP through Shift_JIS, chunk by chunk:
// the arithmetic EUC-JP <-> Shift_JIS routines on one side and ICU's
// Shift_JIS converter on the other, with working memory bounded by the
// chunk size whatever the input's length.
//
// A chunk of a long input ends at a character boundary of the source
// codeset. When one begins with a byte that starts no character, that byte
// is a chunk of its own, converted as the rest of the engine converts it
// (passed through or substituted), and the walk goes on behind it. The ICU
// converters stay open across the chunks. The
// intermediate buffer holds twice a chunk (one UTF-8 byte never becomes
// more than two Shift_JIS bytes); should a chunk's intermediate form still
// not fit, the chunk is halved, so no output is ever dropped.
#include <cstring>
#include <optional>

#include "codeset/engine_paths.h"
#include "codeset/icu_converter_pair.h"
#include "codeset/legacy_cjk.h"
#include "codeset/sjis_utf8_codec.h"

namespace mbkit::codeset {

namespace {

constexpr std::size_t kChunk = 4096;
constexpr std::size_t kIntermediate = 2 * kChunk;

// The Shift_JIS <-> UTF-8 side: the table codec when the tables are warm,
// else a pair of ICU converters; the same results either way.
class ShiftJisSide {
  public:
    ShiftJisSide(bool to_utf8, const SjisUtf8Tables *tables) {
        if (tables != nullptr) {
            codec_.emplace(*tables, to_utf8);
            return;
        }
        const char *sjis = find_descriptor(kShiftJisId)->converter;
        const char *utf8 = find_descriptor(kUtf8Id)->converter;
        pair_.emplace(to_utf8 ? sjis : utf8, to_utf8 ? utf8 : sjis,
                      icu::PairOptions{.close_shift_state = false, .utf8_target = to_utf8});
    }

    bool ok() const { return codec_ || pair_->ok(); }

    Converted convert(const char *src, std::size_t n, char *out, std::size_t cap) {
        return codec_ ? codec_->convert(src, n, out, cap) : pair_->convert(src, n, out, cap);
    }

  private:
    std::optional<SjisUtf8Codec> codec_;
    std::optional<icu::ConverterPair> pair_;
};

class ShiftJisBridge {
  public:
    ShiftJisBridge(int from, const SjisUtf8Tables *tables)
        : from_euc_(from == kEucJpId), source_(*find_descriptor(from)), pair_(from_euc_, tables) {}

    bool ok() const { return pair_.ok(); }

    // ahead: strnlen(src, kChunk), which the caller has measured.
    Converted run(const char *src, std::size_t ahead, char *out, std::size_t cap) {
        std::size_t used = 0;
        std::size_t bound = kChunk - 1;
        while (ahead != 0) {
            std::size_t m = ahead;
            const char *piece = src;
            if (m == kChunk || bound < kChunk - 1) {
                m = chunk_length(src, bound);
                std::memcpy(chunk_, src, m);
                chunk_[m] = '\0';
                piece = chunk_;
            }
            Converted first = to_shift_jis(piece, m);
            if (!first.complete && m > 1) {
                bound = m / 2;
                continue;
            }
            Converted second = from_shift_jis(first.written, out + used, cap - used);
            used += second.written;
            if (!second.complete) return {used, false};
            src += m;
            ahead = strnlen(src, kChunk);
            bound = kChunk - 1;
        }
        out[used] = '\0';
        return {used, true};
    }

  private:
    // The length of a chunk of at most bound bytes (src holds more) that
    // ends at a character boundary. In UTF-8 the chunk ends in front of the
    // last lead byte within the bound. In EUC-JP a byte below 80 is a
    // character of its own and never part of another, so the chunk ends
    // behind the last such byte; without one the walk by characters decides,
    // and a chunk that would be empty (the source begins with a byte that
    // starts no character) is that one byte.
    std::size_t chunk_length(const char *src, std::size_t bound) const {
        const unsigned char *s = reinterpret_cast<const unsigned char *>(src);
        std::size_t m = bound;
        if (!from_euc_) {
            while (m > 0 && m + 4 > bound && (s[m] & 0xC0) == 0x80)
                --m;
            // Four continuation bytes in a row belong to no character.
            return m > 0 && (s[m] & 0xC0) != 0x80 ? m : bound;
        }
        while (m > 0 && s[m - 1] >= 0x80)
            --m;
        if (m > 0) return m;
        m = step(source_, src, bound, kNoBound).bytes;
        return m > 0 ? m : 1;
    }

    Converted to_shift_jis(const char *piece, std::size_t m) {
        if (!from_euc_) return pair_.convert(piece, m, intermediate_, sizeof intermediate_);
        return legacy::euc_to_sjis(piece, intermediate_, sizeof intermediate_);
    }

    Converted from_shift_jis(std::size_t n, char *out, std::size_t cap) {
        if (from_euc_) return pair_.convert(intermediate_, n, out, cap);
        return legacy::sjis_to_euc(intermediate_, out, cap);
    }

    bool from_euc_;
    const CodesetDescriptor &source_;
    ShiftJisSide pair_;
    char chunk_[kChunk];
    char intermediate_[kIntermediate];
};

}  // namespace

Converted convert_through_shift_jis(const char *src, int from, char *out, std::size_t cap, int to) {
    const CodesetDescriptor *sjis = find_descriptor(kShiftJisId);
    const CodesetDescriptor *utf8 = find_descriptor(to == kUtf8Id ? to : from);
    const std::size_t ahead = strnlen(src, kChunk);
    const SjisUtf8Tables *tables =
        to == kUtf8Id ? tables_for_pair(*sjis, *utf8, ahead) : tables_for_pair(*utf8, *sjis, ahead);
    ShiftJisBridge bridge(from, tables);
    if (!bridge.ok()) return empty_output(out);
    return bridge.run(src, ahead, out, cap);
}

}  // namespace mbkit::codeset
