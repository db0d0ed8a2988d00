// Cutting text in an escape-sequence codeset (ISO-2022-JP, -CN, -KR) into
// blocks that each convert correctly on their own.
#pragma once

#include <cstddef>
#include <string>

namespace mbkit::codeset {

// Follows the designations and shifts of an ISO-2022 text across blocks.
class Iso2022Blocks {
  public:
    // The length of the longest prefix of block (n bytes) that ends between
    // whole units (escape sequences, characters, shifts), assuming the state
    // left by the previous block; the state advances over that prefix.
    // At the end of the input (last = true) the whole block is taken.
    std::size_t take(const char *block, std::size_t n, bool last);

    // The escape sequences and shift that put a converter, in its initial
    // state, into the state in force before the block most recently taken.
    const std::string &prefix() const { return prefix_; }

  private:
    std::size_t unit_length(const char *p, std::size_t avail) const;
    void apply(const char *unit, std::size_t len);
    std::string state_prefix(const char *block, std::size_t n) const;

    std::string g0_, g1_, g2_;  // designation escape sequences in force
    bool shifted_ = false;      // after SO, before SI
    std::string prefix_;
};

}  // namespace mbkit::codeset
