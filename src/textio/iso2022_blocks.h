// Cutting text in an escape-sequence codeset (ISO-2022-JP, -CN, -KR) into
// blocks that each convert correctly on their own.
#pragma once

#include <cstddef>
#include <string>

namespace mbkit::textio {

// Follows the designations and shifts of an ISO-2022 text across blocks.
class Iso2022Blocks {
  public:
    // The length of the longest prefix of block (n bytes) that ends between
    // whole units (escape sequences, characters, shifts), assuming the state
    // left by the previous block; the state advances over that prefix.
    // At the end of the input (last = true) the whole block is taken.
    std::size_t take(const char *block, std::size_t n, bool last);

    // The escape sequences and shift that put a converter, in its initial
    // state, into the state in force at the first character of the block most
    // recently taken. They stand in place of the block's first lead() bytes:
    // the escape sequences and shifts it starts with, which the prefix already
    // applies. (A converter that sees a designation or shift immediately
    // followed by another reads the empty segment between them as an error,
    // so the prefix must never be put in front of the block's own.)
    const std::string &prefix() const { return prefix_; }
    std::size_t lead() const { return lead_; }

    // Whether the state is at most a G0 designation of ASCII, JIS-Roman or
    // JIS X 0208 (none in G1 or G2, not shifted); two_byte tells whether it
    // is JIS X 0208.
    bool plain_g0(bool *two_byte) const;

    // Takes a block in place of take() that held no control unit but the
    // G0 designations plain_g0 allows, designation (3 bytes) being the last
    // of them (null: none); the prefix is then the state in front of the
    // block, lead() 0.
    void passed(const char *designation);

  private:
    std::size_t unit_length(const char *p, std::size_t avail) const;
    std::size_t skip_plain(const char *block, std::size_t pos, std::size_t n) const;
    static bool is_control(const char *unit, std::size_t len);
    void apply(const char *unit, std::size_t len);
    std::string state_prefix() const;

    std::string g0_, g1_, g2_;  // designation escape sequences in force
    bool shifted_ = false;      // after SO, before SI
    std::string prefix_;
    std::size_t lead_ = 0;
};

}  // namespace mbkit::textio
