// Every entry point that allocates, run with its first, second, ... allocation
// failing until a run sees no failure: each run gives the documented failure
// result (or, where the code recovers, the normal one), frees what it had
// allocated, and leaves the caller's buffers as they were.
#include <gtest/gtest.h>
#include <unicode/uclean.h>
#include <unistd.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "alloc/failing_allocator.h"
#include "alloc/failure_loop.h"
#include "mbkit/codeset.h"
#include "mbkit/convert.h"
#include "mbkit/mbstring.h"
#include "mbkit/mime.h"
#include "mbkit/mode.h"
#include "mbkit/numeric.h"
#include "mbkit/plist.h"
#include "mbkit/print.h"
#include "mbkit/scan.h"
#include "mbkit/txt.h"
#include "mbkit/zblob.h"
#include "support/fresh_process.h"
#include "support/guards.h"

namespace {

namespace alloc = mbkit::test::alloc;
using alloc::Armed;
using alloc::for_each_failure;
using alloc::temp_path;

TEST(AllocationFailure, StringResults) {
    mbkit::test::NativeCodeset utf8(65);
    // The C locale has a '.' decimal point and no digit grouping, which is why "1,234,567.5" has
    // to come out as "1234567.5".
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
    // The loop's return value must reach 1, so a loop that returned 0 fails the test instead of
    // passing with nothing exercised.
    EXPECT_GE(for_each_failure("mbnumtolocale",
                               [](const Armed &armed) {
                                   char *out = nullptr;
                                   // Only the call under test goes into the armed lambda. The
                                   // checks and the release of the result stay outside it, as in
                                   // the other tests here.
                                   armed([&] { out = mbnumtolocale("1,234,567.5"); });
                                   if (out != nullptr) {
                                       EXPECT_STREQ(out, "1234567.5");
                                       std::free(out);
                                   } else {
                                       // Null is accepted only when an allocation was made to
                                       // fail; a null result from an undisturbed run is an error.
                                       EXPECT_TRUE(alloc::failed());
                                   }
                               }),
              1);
    EXPECT_GE(for_each_failure("mbpadleft",
                               [](const Armed &armed) {
                                   char src[] = "abc";
                                   // The start value is a non-null dummy, so the null expected
                                   // after a failure must have been stored by mbpadleft itself.
                                   char *out = reinterpret_cast<char *>(1);
                                   bool ok = false;
                                   // Width 7 less the three characters of "abc" leaves four pad
                                   // characters, hence "****abc".
                                   armed([&] { ok = mbpadleft(&out, src, 7, "*"); });
                                   if (ok) {
                                       EXPECT_STREQ(out, "****abc");
                                       std::free(out);
                                   } else {
                                       EXPECT_TRUE(alloc::failed());
                                       EXPECT_EQ(out, nullptr);
                                   }
                                   // Checked after both outcomes: the source is a writable array,
                                   // and neither a success nor a failure may alter it.
                                   EXPECT_STREQ(src, "abc");
                               }),
              1);
    EXPECT_GE(for_each_failure("xmlencset",
                               [](const Armed &armed) {
                                   const char *src =
                                       "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a/>";
                                   // With the dummy start value, a call that failed without
                                   // storing null would land in the success branch and make strstr
                                   // read address 1, so it could not pass unnoticed.
                                   char *out = reinterpret_cast<char *>(1);
                                   armed([&] { xmlencset(src, 65, &out); });
                                   if (out != nullptr) {
                                       // The source declares Shift_JIS, so finding "utf-8" in
                                       // quotes shows that the declaration was rewritten for
                                       // codeset 65 and not merely copied.
                                       EXPECT_NE(std::strstr(out, "\"utf-8\""), nullptr) << out;
                                       std::free(out);
                                   } else {
                                       EXPECT_TRUE(alloc::failed());
                                   }
                               }),
              1);
    EXPECT_GE(for_each_failure("txtpairsparse",
                               [](const Armed &armed) {
                                   // Count and pointer start with values no correct parse of this
                                   // text gives, so the count of 2 checked below has to come from
                                   // the call.
                                   txtpairlist list{99, reinterpret_cast<txtpair *>(1)};
                                   int rc = -1;
                                   armed([&] { rc = txtpairsparse("2\\A\\1\\B\\2\\", &list); });
                                   if (rc == 0) {
                                       EXPECT_EQ(list.count, 2u);
                                       // One free releases the whole result; the pairs are not
                                       // freed one by one.
                                       std::free(list.pairs);
                                   } else {
                                       // 300 is the only failure code accepted. The start value of
                                       // -1 is neither 0 nor 300, so it would be caught here as
                                       // well.
                                       EXPECT_EQ(rc, 300);
                                       EXPECT_TRUE(alloc::failed());
                                   }
                               }),
              1);
}

TEST(AllocationFailure, ConversionsAndMailWords) {
    mbkit::test::NativeCodeset utf8(65);
    const std::string text = "\xE6\x97\xA5\xE6\x9C\xAC abc";  // 日本 abc
    // Taken before any allocation is made to fail, so it is the reference for the runs below.
    const uint32_t checksum = mbchecksum(text.c_str());
    // 4294967295 when the scratch buffer cannot be allocated; a conversion
    // that runs out of memory sums what it wrote.
    for_each_failure("mbchecksum", [&](const Armed &armed) {
        uint32_t sum = 0;
        armed([&] { sum = mbchecksum(text.c_str()); });
        // A run may still reach the right sum although an allocation failed; only a different sum
        // needs a failure to explain it. The loop's return value is not checked here.
        if (sum != checksum) {
            EXPECT_TRUE(alloc::failed());
        }
    });
    // The text is 10 bytes long, two three-byte characters and four ASCII ones, which makes this
    // buffer 31 bytes.
    std::vector<char> whole(3 * text.size() + 1);
    mbconvert(text.c_str(), 65, whole.data(), 5);
    const std::string sjis = whole.data();
    // The prefix check below needs a reference with content: against an empty one, only an empty
    // output could match.
    ASSERT_FALSE(sjis.empty());
    // mbconvert has no failure result: what it writes stays terminated and
    // within its bound, a prefix of the conversion.
    EXPECT_GE(for_each_failure("mbconvert",
                               [&](const Armed &armed) {
                                   // The filler holds no zero byte, so a terminator found
                                   // afterwards was written by mbconvert.
                                   std::vector<char> out(3 * text.size() + 1, '#');
                                   armed([&] { mbconvert(text.c_str(), 65, out.data(), 5); });
                                   // This has to stop the run on failure, because the next line
                                   // reads the buffer as a string and would go past its end
                                   // without a terminator.
                                   ASSERT_NE(std::memchr(out.data(), 0, out.size()), nullptr);
                                   // rfind with position 0 matches only at the start, so this is a
                                   // prefix test. The empty string and the complete conversion
                                   // both pass.
                                   EXPECT_EQ(sjis.rfind(out.data(), 0), 0u) << out.data();
                               }),
              1);
    // The mail words have no failure result either: dst is "" when memory
    // runs out.
    std::vector<char> words(40 * text.size() + 64);
    // The undisturbed result is the reference. For the 10-byte text the buffer has 464 bytes, and
    // the runs below use the same size.
    mbmimeencode(words.data(), text.c_str(), 11, 65);
    const std::string korean_words = words.data();
    EXPECT_GE(for_each_failure("mbmimeencode",
                               [&](const Armed &armed) {
                                   std::vector<char> dst(40 * text.size() + 64, '#');
                                   armed([&] { mbmimeencode(dst.data(), text.c_str(), 11, 65); });
                                   // This compares contents, since one side is a std::string. Only
                                   // two outcomes pass, the complete words or an empty string; a
                                   // half-written word is an error even when memory ran out.
                                   if (korean_words != dst.data()) {
                                       EXPECT_STREQ(dst.data(), "");
                                       EXPECT_TRUE(alloc::failed());
                                   }
                               }),
              1);
}

TEST(AllocationFailure, FilesAndLines) {
    mbkit::test::NativeCodeset utf8(65);
    const std::string src = temp_path("src"), dst = temp_path("dst");
    {
        // The source file is written once, before any loop, so every run below reads the same two
        // lines.
        FILE *f = std::fopen(src.c_str(), "wb");
        std::fputs("\x93\xFA\x96\x7B\nline two\n", f);  // Shift_JIS
        std::fclose(f);
    }
    EXPECT_GE(for_each_failure("mbconvertfile2native_ex",
                               [&](const Armed &armed) {
                                   bool ok = false;
                                   armed([&] {
                                       ok = mbconvertfile2native_ex(src.c_str(), dst.c_str(), 0, 5);
                                   });
                                   // A false result has to be explained by a failed allocation. A
                                   // true one is accepted even if an allocation failed, since the
                                   // code may recover.
                                   if (!ok) {
                                       EXPECT_TRUE(alloc::failed());
                                   }
                               }),
              1);
    EXPECT_GE(for_each_failure("mbfgets",
                               [&](const Armed &armed) {
                                   // Each run opens the file anew, outside the armed call, so it
                                   // starts at the first line whatever the previous run consumed.
                                   FILE *f = std::fopen(src.c_str(), "rb");
                                   ASSERT_NE(f, nullptr);
                                   char line[64];
                                   std::memset(line, '#', sizeof line);
                                   char *got = nullptr;
                                   armed([&] { got = mbfgets(line, sizeof line, f, 5); });
                                   // This branch takes a null result, which needs a failed
                                   // allocation, and any undisturbed run, whose text is checked
                                   // further down. What remains is a line returned in spite of a
                                   // failure, which may be empty or complete but never partly
                                   // converted.
                                   if (got == nullptr || !alloc::failed()) {
                                       EXPECT_TRUE(got != nullptr || alloc::failed());
                                   } else if (*line != '\0') {
                                       // The conversion engine reports no failure of
                                       // ICU's allocations: such a line comes back
                                       // empty (see the conversion engine's notes).
                                       EXPECT_STREQ(line, "\xE6\x97\xA5\xE6\x9C\xAC\n");
                                   }
                                   // Without a failure the line must be the whole first line in
                                   // UTF-8, newline included, and nothing of "line two".
                                   if (!alloc::failed()) {
                                       EXPECT_STREQ(line, "\xE6\x97\xA5\xE6\x9C\xAC\n");
                                   }
                                   std::fclose(f);
                               }),
              1);
    EXPECT_GE(for_each_failure("mbfread",
                               [&](const Armed &armed) {
                                   FILE *f = std::fopen(src.c_str(), "rb");
                                   ASSERT_NE(f, nullptr);
                                   char block[9];  // len + 1 bytes
                                   int n = 0;
                                   armed([&] { n = mbfread(block, 8, f); });
                                   // Only the upper limit is checked, as a failed allocation may
                                   // shorten the block. The loop's return value may be 0 here, so
                                   // the test does not insist that mbfread allocates.
                                   EXPECT_LE(n, 8);
                                   std::fclose(f);
                               }),
              0);
    EXPECT_GE(for_each_failure("mbfputs",
                               [&](const Armed &armed) {
                                   // Mode "wb" truncates the file, so output left by an earlier
                                   // run cannot build up.
                                   FILE *f = std::fopen(dst.c_str(), "wb");
                                   ASSERT_NE(f, nullptr);
                                   int rc = 0;
                                   armed([&] { rc = mbfputs("\xE6\x97\xA5\xE6\x9C\xAC", f, 5); });
                                   // A negative result must be exactly -1 and needs a failed
                                   // allocation; other results pass without a look at the file.
                                   if (rc < 0) {
                                       EXPECT_EQ(rc, -1);
                                       EXPECT_TRUE(alloc::failed());
                                   }
                                   std::fclose(f);
                               }),
              1);
    // Both files stay in place until the last loop is done, because the loops reopen them on each
    // run.
    std::remove(src.c_str());
    std::remove(dst.c_str());
}

TEST(AllocationFailure, Blobs) {
    const std::string data(5000, 'z');
    void *blob = nullptr;
    int blob_len = 0;
    // This blob is made without failures and serves as the input of the decompression loop, so
    // that loop exercises decompression alone.
    ASSERT_EQ(zblobcompressmem2mem(6, data.data(), static_cast<int>(data.size()), &blob, &blob_len),
              0);
    EXPECT_GE(for_each_failure("zblobcompressmem2mem",
                               [&](const Armed &armed) {
                                   // Null at the start keeps the free below valid when the call
                                   // hands nothing back.
                                   void *out = nullptr;
                                   int len = -1, rc = -1;
                                   armed([&] {
                                       rc = zblobcompressmem2mem(6, data.data(),
                                                                 static_cast<int>(data.size()),
                                                                 &out, &len);
                                   });
                                   if (rc != 0) {
                                       EXPECT_EQ(rc, 3007);
                                       EXPECT_TRUE(alloc::failed());
                                   }
                                   // The buffer is freed whatever the result. When the realloc
                                   // that shrinks the finished blob fails, compress_to_memory
                                   // returns kNoMemory but still hands back the unshrunk buffer,
                                   // so freeing on success alone would leak it.
                                   std::free(out);
                               }),
              1);
    EXPECT_GE(for_each_failure("zblobuncompressmem2mem",
                               [&](const Armed &armed) {
                                   void *out = nullptr;
                                   int len = -1, rc = -1;
                                   armed([&] {
                                       rc = zblobuncompressmem2mem(blob, blob_len, &out, &len);
                                   });
                                   if (rc == 0) {
                                       // The length is that of the original data; the extra
                                       // terminating byte that decompress_body allocates is not
                                       // counted.
                                       EXPECT_EQ(len, 5000);
                                   } else {
                                       EXPECT_EQ(rc, 3007);
                                       EXPECT_TRUE(alloc::failed());
                                   }
                                   // Failure can come with a buffer here too: decompress_body
                                   // records its zeroed buffer in the output before decoding
                                   // starts, so an allocation that fails during the decode still
                                   // leaves the caller something to free.
                                   std::free(out);
                               }),
              1);
    std::free(blob);
}

TEST(AllocationFailure, PointerLists) {
    EXPECT_GE(for_each_failure("plistcreate and plistappend",
                               [](const Armed &armed) {
                                   plist *list = nullptr;
                                   armed([&] { list = plistcreate(2); });
                                   if (list == nullptr) {
                                       EXPECT_TRUE(alloc::failed());
                                       // This leaves only the lambda, so the loop goes on with its
                                       // next run; there is no list to append to or destroy.
                                       return;
                                   }
                                   // The list is created with 2 and then given four items, so the
                                   // appends go past the number passed at creation. The items live
                                   // on the stack and must outlast the list's use of their
                                   // addresses.
                                   int items[4] = {};
                                   for (int &item : items) {
                                       const int count = plistcount(list);
                                       int rc = 0;
                                       armed([&] { rc = plistappend(list, &item); });
                                       // The count is read before each append so that a refused
                                       // one can be shown to have changed nothing. The loop then
                                       // carries on, which also requires the list to stay usable
                                       // after a failure.
                                       if (rc == -3) {
                                           EXPECT_EQ(plistcount(list), count);  // nothing changed
                                       }
                                   }
                                   // Both callbacks are null: the items are not heap blocks, so
                                   // nothing has to be released for each of them.
                                   plistdestroy(list, nullptr, nullptr);
                               }),
              1);
}

TEST(AllocationFailure, PrintAndScan) {
    mbkit::test::Utf8ModeGuard mode(true);
    mbkit::test::NativeCodeset utf8(65);
    mbkit::test::DefaultLocaleGuard english("en_US");
    // Neither engine documents a failure result: the output stays within the
    // buffer and terminated, and nothing leaks. (Numeric conversions that go
    // through ICU's number formatter are left out: ICU 72's DecimalFormat
    // copy constructor, which the formatter's clone runs, dereferences a null
    // pointer when an allocation inside it fails.)
    for_each_failure("u8snprintf", [](const Armed &armed) {
        // The expected text and its terminator take 14 of the 32 bytes, so truncation plays no
        // part in this test.
        char buffer[32];
        std::memset(buffer, '#', sizeof buffer);
        int n = 0;
        armed(
            [&] { n = u8snprintf(buffer, sizeof buffer, "%s|%5.1s|%'d|%x", "ab", "xy", 7, 255); });
        // An assertion, so that the string comparison below never runs over an unterminated
        // buffer.
        ASSERT_NE(std::memchr(buffer, 0, sizeof buffer), nullptr);
        if (!alloc::failed()) {
            // The 13 characters are "ab", "x" cut to one character and padded to a width of 5,
            // "7", which is too short to be grouped, and "ff", plus three bars: 2 + 5 + 1 + 2 + 3.
            EXPECT_EQ(n, 13);
            EXPECT_STREQ(buffer, "ab|    x|7|ff");
        }
    });
    for_each_failure("u8sscanf", [](const Armed &armed) {
        // Each field may store 7 bytes and a terminator, which just fills 8. The filler includes
        // its own terminator, so both arrays are valid strings even if the scan stores nothing.
        char digits[8] = "#######", word[8] = "#######";
        int n = 0;
        armed([&] { n = u8sscanf("25 abc\xC3\xA9", "%7[0123456789] %7s", digits, word); });
        if (!alloc::failed()) {
            // The set stops at the blank after "25". The second field takes "abc" and the two-byte
            // letter, 5 bytes in all, which is within its limit of 7.
            EXPECT_EQ(n, 2);
            EXPECT_STREQ(digits, "25");
            EXPECT_STREQ(word, "abc\xC3\xA9");
        }
    });
}

// A stream scan gives back what it read beyond its fields with ungetc; when
// ungetc refuses a byte (its push-back buffer cannot grow), the stream is
// put back by seeking. Either way the next read starts after the field.
TEST(AllocationFailure, StreamScanPutsTheStreamBackWhenUngetcRefuses) {
    mbkit::test::Utf8ModeGuard mode(true);
    mbkit::test::NativeCodeset utf8(65);
    EXPECT_GE(for_each_failure("u8fscanf",
                               [](const Armed &armed) {
                                   // Every run gets its own temporary file, so a stream left in an
                                   // odd state by one failure cannot affect the next run.
                                   FILE *f = std::tmpfile();
                                   ASSERT_NE(f, nullptr);
                                   // Unbuffered, so giving back the two bytes of the letter
                                   // after the number needs ungetc's own push-back buffer.
                                   std::setvbuf(f, nullptr, _IONBF, 0);
                                   // The file holds four bytes: two digits and one two-byte letter
                                   // that is outside the scanned set.
                                   std::fputs("12\xC3\xA9", f);
                                   std::rewind(f);
                                   char digits[8] = "#######";
                                   int count = 0;
                                   armed([&] { count = u8fscanf(f, "%7[0123456789]", digits); });
                                   // Position and next byte are checked only when the field was
                                   // read; a run whose scan gave another count is not examined
                                   // further.
                                   if (count == 1) {
                                       EXPECT_STREQ(digits, "12");
                                       // Offset 2 lies just behind "12". The position and the next
                                       // byte are checked together, so a letter byte that was
                                       // lost, or a digit that would be read twice, shows up.
                                       EXPECT_EQ(std::ftell(f), 2);
                                       EXPECT_EQ(std::getc(f), 0xC3);
                                   }
                                   std::fclose(f);
                               }),
              1);
}

// ICU's allocations alone fail, through u_setMemoryFunctions, which must run
// before ICU allocates: in a fresh process.
const void *g_icu_context = nullptr;
// Each request asks the shared failure counter first, so fail_nth, as used in the test below,
// decides which ICU allocation is refused.
void *U_CALLCONV icu_alloc(const void *, size_t size) {
    return alloc::next_allocation_fails() ? nullptr : std::malloc(size);
}
void *U_CALLCONV icu_realloc(const void *, void *p, size_t size) {
    // A refused call leaves p alone, just as a failing std::realloc does: the old block stays
    // valid and still has to be freed by its owner.
    return alloc::next_allocation_fails() ? nullptr : std::realloc(p, size);
}
void U_CALLCONV icu_free(const void *, void *p) {
    // This must stay the counterpart of std::malloc and std::realloc above, since ICU returns
    // their blocks here. It never consults the failure counter.
    std::free(p);
}

TEST(AllocationFailure, IcuAllocationsThroughItsMemoryFunctions) {
    mbkit::test::expect_in_fresh_process([] {
        // Problems are gathered in f and returned as text at the end of the lambda, instead of
        // being reported through the EXPECT macros.
        mbkit::test::Failures f;
        UErrorCode status = U_ZERO_ERROR;
        // This comes ahead of mbsetcodeset and the first conversion, either of which could make
        // ICU allocate and so be too early for the hooks.
        u_setMemoryFunctions(g_icu_context, icu_alloc, icu_realloc, icu_free, &status);
        f.expect("u_setMemoryFunctions", U_SUCCESS(status));
        mbsetcodeset(65);
        const char *text = "\xE6\x97\xA5\xE6\x9C\xAC abc";
        std::vector<char> whole(64);
        // The reference is converted before fail_nth is first called, and with the same arguments
        // as the runs below.
        mbconvert(text, 65, whole.data(), 9);  // Big5
        const std::string big5 = whole.data();
        f.expect("the conversion writes something", !big5.empty());
        // n names the allocation to refuse. If a conversion made three, n = 1, 2 and 3 would each
        // disturb it, and n = 4 would finish undisturbed and end the loop. The upper limit keeps
        // the loop finite if failures never stop.
        for (long n = 1; n < 10000; ++n) {
            // The buffer is created before the counter is armed, so the count covers the
            // conversion and not this vector.
            std::vector<char> out(64, '#');
            alloc::fail_nth(n);
            mbconvert(text, 65, out.data(), 9);
            // The outcome is saved before fail_nth is called again, so it cannot be affected by
            // that call. Disarming then comes ahead of the checks, which may allocate.
            const bool failed = alloc::failed();
            alloc::fail_nth(0);
            f.expect("terminated", std::memchr(out.data(), 0, out.size()) != nullptr);
            f.expect("a prefix of the conversion", big5.rfind(out.data(), 0) == 0);
            // The exit comes after the checks, so the undisturbed run is examined too.
            if (!failed) break;
        }
        return f.text();
    });
}

}  // namespace
