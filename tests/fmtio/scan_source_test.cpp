// The character sources: decoding, unget, marks and identity.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <optional>

#include "fmtio/scan_source.h"
#include "support/temp_stream.h"

namespace {

using mbkit::fmtio::kDone;
using mbkit::fmtio::XFILEForwardCharacterIterator;
using mbkit::fmtio::XForwardCharacterIterator;
using mbkit::fmtio::XStringForwardCharacterIterator;

// Runs the same checks over a string source and a stream source holding the
// same bytes.
class ScanSourceTest : public ::testing::TestWithParam<bool> {
  protected:
    XForwardCharacterIterator &open(const char *bytes) {
        length_ = std::strlen(bytes);
        if (!GetParam()) {
            string_.emplace(bytes, length_);
            return *string_;
        }
        file_.emplace(std::string(bytes, length_));
        stream_.emplace(file_->get());
        return *stream_;
    }
    void TearDown() override {
        stream_.reset();
        file_.reset();
    }

  private:
    std::size_t length_ = 0;
    std::optional<mbkit::test::TempStream> file_;
    std::optional<XStringForwardCharacterIterator> string_;
    std::optional<XFILEForwardCharacterIterator> stream_;
};

TEST_P(ScanSourceTest, DecodesCodePointsAndCountsBytes) {
    auto &src = open("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_TRUE(src.hasNext());
    EXPECT_EQ(src.next32PostInc(), 'a');
    EXPECT_EQ(src.next32PostInc(), 0xE9);
    EXPECT_EQ(src.next32PostInc(), 0x20AC);
    EXPECT_EQ(src.next32PostInc(), 0x1F600);
    EXPECT_EQ(src.getPosition(), 10);
    EXPECT_EQ(src.next32PostInc(), kDone);
    EXPECT_EQ(src.nextPostInc(), kDone);  // UTF-16 units are not offered
}

TEST_P(ScanSourceTest, UngetStepsBackOverTheLastRead) {
    auto &src = open("a\xC3\xA9z");
    EXPECT_EQ(src.next32PostInc(), 'a');
    EXPECT_EQ(src.next32PostInc(), 0xE9);
    EXPECT_EQ(src.unget('q'), 'q');  // the character read before comes again
    EXPECT_EQ(src.getPosition(), 1);
    EXPECT_EQ(src.next32PostInc(), 0xE9);
    EXPECT_EQ(src.unget(kDone), -1);
    EXPECT_EQ(src.unget(-1), -1);
}

TEST_P(ScanSourceTest, PushedBackSlotHoldsOneCharacter) {
    auto &src = open("ab");
    EXPECT_EQ(src.next32PostInc(), 'a');
    EXPECT_EQ(src.unget('a'), 'a');
    EXPECT_EQ(src.unget('x'), 'x');  // nothing read since: kept in the slot
    EXPECT_EQ(src.unget('y'), -1);   // slot full
    EXPECT_EQ(src.next32PostInc(), 'x');
    EXPECT_EQ(src.next32PostInc(), 'a');
}

TEST_P(ScanSourceTest, ResetToMarkDropsPushedBack) {
    auto &src = open("abc");
    EXPECT_EQ(src.next32PostInc(), 'a');
    src.setMark();
    EXPECT_EQ(src.next32PostInc(), 'b');
    EXPECT_EQ(src.next32PostInc(), 'c');
    EXPECT_EQ(src.resetToMark(), 0);
    EXPECT_EQ(src.unget('z'), 'z');  // no last read after a reset: goes to the slot
    EXPECT_EQ(src.resetToMark(), 0);
    EXPECT_EQ(src.next32PostInc(), 'b');
}

TEST_P(ScanSourceTest, IdentityAndHash) {
    auto &src = open("x");
    EXPECT_TRUE(src == src);
    EXPECT_EQ(src.hashCode(), GetParam() ? 19370730 : 19290422);
    XStringForwardCharacterIterator other("x", 1);
    EXPECT_FALSE(src == other);
    EXPECT_NE(src.getDynamicClassID(), nullptr);
    EXPECT_EQ(src.getDynamicClassID() == other.getDynamicClassID(), !GetParam());
}

TEST_P(ScanSourceTest, MalformedBytesReadAsDone) {
    auto &src = open(
        "\x80"
        "a\xE2\x82"
        "b");
    EXPECT_EQ(src.next32PostInc(), kDone);
    if (!GetParam()) {
        // The string ends at the first malformed byte.
        EXPECT_FALSE(src.hasNext());
        EXPECT_EQ(src.next32PostInc(), kDone);
        return;
    }
    // The stream steps over it.
    EXPECT_EQ(src.next32PostInc(), 'a');
    EXPECT_EQ(src.next32PostInc(), kDone);  // E2 82 without its last byte
    EXPECT_EQ(src.next32PostInc(), 'b');
    EXPECT_EQ(src.getPosition(), 5);
}

INSTANTIATE_TEST_SUITE_P(Sources, ScanSourceTest, ::testing::Bool(), [](const auto &param_info) {
    return param_info.param ? "Stream" : "String";
});

}  // namespace
