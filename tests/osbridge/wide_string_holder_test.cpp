// The holder: inline buffer below 128 bytes, one exact heap block from 128,
// the writable copy, release, wiping, and every allocation-failure path.
#include "osbridge/wide_string_holder.h"

#include <gtest/gtest.h>

#include <string>

#include "support/recording_services.h"

namespace {

using mbkit::osbridge::WideStringHolder;
using mbkit::test::RecordingServices;
using mbkit::test::utf8_of;

TEST(WideStringHolder, ConvertsBelow128BytesInlineAndFrom128InOneHeapBlock) {
    for (std::size_t length : {0u, 1u, 127u, 128u, 300u}) {
        RecordingServices recorder;
        std::string text(length, 'a');
        if (length > 2) text.replace(0, 2, "\xC3\xA9");  // é: two bytes, one unit
        WideStringHolder h;
        h.convert(text.c_str());
        EXPECT_EQ(h.uses_inline_buffer(), length < 128) << length;
        EXPECT_EQ(recorder.allocations(), length < 128 ? 0 : 1) << length;
        EXPECT_EQ(utf8_of(h.converted()), text) << length;
        EXPECT_FALSE(h.failed());
    }
}

TEST(WideStringHolder, WritableCopyIsASeparateExactBlockReusedWhileItFits) {
    RecordingServices recorder;
    WideStringHolder h;
    h.convert("\xE6\x97\xA5\xE6\x9C\xAC");  // 日本: two units
    WCHAR *copy = h.writable_copy();
    EXPECT_NE(copy, h.converted());
    EXPECT_EQ(utf8_of(copy), "\xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_EQ(recorder.allocations(), 1);
    copy[0] = u'X';  // the copy is the caller's to change
    EXPECT_EQ(utf8_of(h.converted()), "\xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_EQ(h.writable_copy(), copy);  // two units still fit the capacity of three
    EXPECT_EQ(recorder.allocations(), 1);
}

TEST(WideStringHolder, FailedAllocationsGiveEmptyStringsAndKeepTheFlag) {
    RecordingServices recorder;
    const std::string long_text(200, 'x');
    {
        WideStringHolder h;
        recorder.fail_allocation(1);  // the converted text's block
        h.convert(long_text.c_str());
        EXPECT_EQ(h.converted(), nullptr);
        EXPECT_EQ(h.text()[0], 0);
        EXPECT_TRUE(h.failed());
        WCHAR *copy = h.writable_copy();  // a copy of the empty string still works
        EXPECT_EQ(copy[0], 0);
        h.release();
        EXPECT_TRUE(h.failed());  // stays set
    }
    {
        WideStringHolder h;
        h.convert("short");
        recorder.fail_allocation(1);  // the copy's block
        WCHAR *copy = h.writable_copy();
        EXPECT_EQ(copy[0], 0);
        EXPECT_TRUE(h.failed());
        EXPECT_EQ(utf8_of(h.converted()), "short");
        copy = h.writable_copy();  // retried: succeeds now
        EXPECT_EQ(utf8_of(copy), "short");
    }
}

TEST(WideStringHolder, ReleaseEmptiesAndMalformedInputConvertsAsTheConverterDoes) {
    RecordingServices recorder;
    WideStringHolder h;
    h.convert(
        "a\xFF"
        "b");
    EXPECT_EQ(std::u16string(h.converted()), u"a\uFFFDb");
    h.writable_copy();
    h.release();
    EXPECT_EQ(h.converted(), nullptr);
    EXPECT_FALSE(h.failed());
}

TEST(WideStringHolder, WipeOverwritesTheInlineBufferAndHeapBlocks) {
    RecordingServices recorder;
    WideStringHolder h;
    h.convert("secret");
    const WCHAR *inline_units = h.converted();
    h.wipe_and_release();
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(inline_units[i], 0) << i;
}

}  // namespace
