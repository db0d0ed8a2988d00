// Guessing the Japanese encoding of a byte stream from its first telling
// bytes: ISO-2022-JP escapes, bytes only Shift_JIS uses as leads, bytes only
// EUC-JP uses, and pairs that fit both.
#include "codeset/japanese_detect.h"

#include "codeset/legacy_units.h"
#include "mbkit/codeset.h"

namespace mbkit::legacy {
namespace {

constexpr int kUndecided = 0;  // no telling byte (yet)
constexpr int kIso2022Jp = MBKIT_CS_ISO_2022_JP;
constexpr int kEucJp = MBKIT_CS_EUC_JP;
constexpr int kShiftJis = MBKIT_CS_SHIFT_JIS;
constexpr int kEucOrSjis = MBKIT_CS_JAPANESE_UNDECIDED;

// Shift_JIS leads that are no EUC-JP byte (81-8D, 8F-9F; 8E is both).
bool sjis_only_lead(int c) {
    return in_range(c, 0x81, 0x8D) || in_range(c, 0x8F, 0x9F);
}
bool is_high(int c, unsigned lo, unsigned hi) {
    return c != EOF && in_range(c, lo, hi);
}

// Reads bytes one at a time; remembers whether the stream has ended.
class Reader {
  public:
    explicit Reader(FILE *f) : f_(f) {}
    int next() {
        last_ = std::fgetc(f_);
        return last_;
    }
    bool ended() const { return last_ == EOF; }

  private:
    FILE *f_;
    int last_ = 0;
};

// ESC $ B, ESC $ @ and ESC K select JIS X 0208.
int after_escape(Reader &in) {
    const int c = in.next();
    if (c == 'K') return kIso2022Jp;
    if (c != '$') return kUndecided;
    const int d = in.next();
    return d == 'B' || d == '@' ? kIso2022Jp : kUndecided;
}

// 8E: a half-width katakana prefix in EUC-JP, a lead in Shift_JIS.
int after_8e(Reader &in) {
    const int d = in.next();
    if (is_high(d, 0x40, 0x7E) || is_high(d, 0x80, 0xA0) || is_high(d, 0xE0, 0xFC))
        return kShiftJis;
    return is_high(d, 0xA1, 0xDF) ? kEucOrSjis : kUndecided;
}

// A1-DF then E0-EF fits both; later bytes decide while they stay at 40 or
// above.
int after_halfwidth_and_e0(Reader &in, int c) {
    int result = kEucOrSjis;
    while (c >= 0x40 && result == kEucOrSjis && !in.ended()) {
        c = in.next();
        if (sjis_only_lead(c)) result = kShiftJis;
        if (c == 0xFD || c == 0xFE) result = kEucJp;
    }
    return result;
}

// A1-DF: an EUC-JP lead, or a Shift_JIS half-width katakana.
int after_halfwidth(Reader &in) {
    const int d = in.next();
    if (is_high(d, 0xF0, 0xFE)) return kEucJp;
    if (is_high(d, 0xA1, 0xDF)) return kEucOrSjis;
    if (is_high(d, 0xE0, 0xEF)) return after_halfwidth_and_e0(in, d);
    return d <= 0x9F ? kShiftJis : kUndecided;  // EOF included
}

// E0-EF: a Shift_JIS lead or an EUC-JP lead.
int after_e0(Reader &in) {
    const int d = in.next();
    if (is_high(d, 0x40, 0x7E) || is_high(d, 0x80, 0xA0)) return kShiftJis;
    if (d == 0xFD || d == 0xFE) return kEucJp;
    return is_high(d, 0xA1, 0xFC) ? kEucOrSjis : kUndecided;
}

int classify(Reader &in, int c) {
    if (c == 0x1B) return after_escape(in);
    if (sjis_only_lead(c)) return kShiftJis;
    if (c == 0x8E) return after_8e(in);
    if (in_range(c, 0xA1, 0xDF)) return after_halfwidth(in);
    if (in_range(c, 0xF0, 0xFE)) return kEucJp;
    if (in_range(c, 0xE0, 0xEF)) return after_e0(in);
    return kUndecided;
}

}  // namespace

// Reads from the current position until a byte decides (3, 4 or 5) or the
// stream ends; 6 (both fit) keeps reading. The stream is not moved back.
int detect_japanese(FILE *stream) {
    if (stream == nullptr) return kUndecided;
    Reader in(stream);
    int result = kUndecided;
    while ((result == kUndecided || result == kEucOrSjis) && !in.ended()) {
        const int c = in.next();
        if (c == EOF) break;
        const int found = classify(in, c);
        if (found != kUndecided) result = found;
    }
    return result;
}

}  // namespace mbkit::legacy
