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
    static std::unique_ptr<CleanUnits> build(int from_id, const char *from_icu,
                                             const char *check_to, bool fallback, bool decode_only);

    // Whether every unit of the n bytes at p (whole units, no NUL) is clean.
    // Each unit is cut as the library's one-pass block walk cuts it; a byte
    // that walk does not accept answers false.
    bool all_clean(const unsigned char *p, std::size_t n) const;

  private:
    enum class Source { kShiftJis, kEucJp, kUtf8 };

    // Index of a one-byte unit b, a two-byte unit (a, b), an EUC-JP 8F
    // three-byte unit (a, b) after the 8F; of a code point for UTF-8.
    static std::size_t single(unsigned b) { return b; }
    static std::size_t pair(unsigned a, unsigned b) { return 0x100 + (a << 8) + b; }
    static std::size_t triple(unsigned a, unsigned b) { return 0x10100 + (a << 8) + b; }

    bool ascii_clean(const unsigned char *p, std::size_t n) const;
    bool sjis_clean(const unsigned char *p, std::size_t n) const;
    bool euc_clean(const unsigned char *p, std::size_t n) const;
    bool utf8_clean(const unsigned char *p, std::size_t n) const;

    Source source_ = Source::kShiftJis;
    std::vector<std::uint8_t> clean_;
    std::vector<unsigned char> dirty_ascii_;  // 01-7F bytes that are not clean
};

}  // namespace mbkit::tool
