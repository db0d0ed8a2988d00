// The units of a source codeset (Shift_JIS, EUC-JP, UTF-8) that the tool's
// ICU check passes without a problem, each asked of ICU once: decoded alone
// by the check's source converter and, unless the check only decodes,
// encoded by its target converter with the check's fallback setting. A
// block made of such units alone needs no check: ICU's decoders of these
// codesets start every unit afresh, so the block's check could only find
// what one of its units does alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace mbkit::tool {

class CleanUnits {
  public:
    // The units of from_id (the registry's id) through the check from_icu ->
    // check_to; null for any other source, or when a converter does not open.
    static std::unique_ptr<CleanUnits> build(int from_id, int to_id, const char *from_icu,
                                             const char *check_to, bool fallback, bool decode_only);

    // Whether every unit the library's Shift_JIS <-> UTF-8 tables convert
    // (which its one-pass blocks of from_id into to_id take) is clean: a
    // block that path took whole needs no walk of its own.
    bool implied_by_tables() const { return implied_; }

    // Whether every unit of the n bytes at p (whole units, no NUL) is clean.
    // Each unit is cut as the library's one-pass block walk cuts it; a byte
    // that walk does not accept answers false.
    bool all_clean(const unsigned char *p, std::size_t n) const;

  private:
    enum class Source { kShiftJis, kEucJp, kUtf8 };

    // One bit per unit, small enough to stay in the first-level cache.
    class Bits {
      public:
        void resize(std::size_t n) { words_.assign((n + 63) / 64, 0); }
        void set(std::size_t i, bool on) {
            if (on) words_[i / 64] |= std::uint64_t{1} << (i % 64);
        }
        bool operator[](std::size_t i) const { return (words_[i / 64] >> (i % 64)) & 1; }

      private:
        std::vector<std::uint64_t> words_;
    };

    // Bit of a Shift_JIS two-byte unit (lead 80-FF, trail 40-FF), and of an
    // EUC-JP one (A1-FE + A1-FE; after 8E, or after 8F, in tables of their own).
    static std::size_t sjis_pair(unsigned a, unsigned b) { return (a - 0x80) * 192 + (b - 0x40); }
    static std::size_t euc_pair(unsigned a, unsigned b) { return (a - 0xA1) * 94 + (b - 0xA1); }

    bool ascii_clean(const unsigned char *p, std::size_t n) const;
    bool sjis_clean(const unsigned char *p, std::size_t n) const;
    bool euc_clean(const unsigned char *p, std::size_t n) const;
    bool utf8_clean(const unsigned char *p, std::size_t n) const;
    bool tables_clean(int to_id) const;

    Source source_ = Source::kShiftJis;
    bool implied_ = false;
    Bits single_;                             // one-byte units; for UTF-8, every BMP code point
    Bits pair_;                               // Shift_JIS or EUC-JP two-byte units
    Bits kana_;                               // EUC-JP 8E + A1-FE
    Bits triple_;                             // EUC-JP 8F + A1-FE + A1-FE
    std::vector<unsigned char> dirty_ascii_;  // 01-7F bytes that are not clean
};

// The same for an ISO-2022-JP source, whose units mean what the mode in
// force makes them: the text's modes are followed from its first block, and
// a block of clean units (ASCII after ESC ( B, JIS-Roman after ESC ( J, JIS
// X 0208 pairs after ESC $ B) may skip the check when ICU's converter, which
// does not see it, is left in the state the text is in after it. Blocks with
// ESC $ @ are always checked. Escape sequences, controls or bytes this does
// not follow (any other designation, shifts, eight-bit bytes, line ends in
// two-byte mode, two escape sequences in a row) end the skipping for the
// rest of the text.
class CleanJisUnits {
  public:
    // The bytes [from, to) of a block the check may skip.
    struct Skip {
        std::size_t from = 0, to = 0;
    };

    // The part of the next block (n bytes, whole units, the text's next
    // bytes) the check may skip: none, or from its start (after its first
    // unit, when the check saw an escape sequence last: ICU takes another
    // straight after one as an error) to its end, or to its last escape
    // sequence (the check then sees that and what follows, which puts ICU
    // into the text's mode). Every block must be passed, in order; skipping
    // starts once ask() has been called.
    Skip skippable(const unsigned char *p, std::size_t n, bool last, bool check_idle);

    // Asks ICU for the clean units (from_icu -> check_to with the check's
    // fallback setting); false when a converter does not open.
    bool ask(const char *from_icu, const char *check_to, bool fallback);

  private:
    enum class Mode { kAscii, kRoman, kKanji, kLost };
    struct Walk {
        bool clean = true;
        std::size_t last_escape = 0;
        bool any_escape = false;
    };

    Walk walk(const unsigned char *p, std::size_t n);
    bool escape(const unsigned char *p, std::size_t left, Walk &w);
    void lose() { mode_ = Mode::kLost; }
    bool ascii_clean(const unsigned char *p, std::size_t n) const;
    bool roman_clean(const unsigned char *p, std::size_t n) const;

    Mode mode_ = Mode::kAscii;         // the text's mode where the next block starts
    bool after_escape_ = false;        // the text's last unit was an escape sequence
    bool check_after_escape_ = false;  // the last unit the check saw was one
    bool asked_ = false;
    bool roman_asked_ = false;                // dirty_roman_ is known and short
    std::vector<unsigned char> dirty_roman_;  // likewise after ESC ( J
    std::vector<std::uint8_t> pairs_;  // JIS X 0208 pairs by (a - 21) * 94 + (b - 21): 1 clean
    std::vector<unsigned char> dirty_ascii_;  // 00-7F bytes (but ESC, SO, SI) not clean
};

}  // namespace mbkit::tool
