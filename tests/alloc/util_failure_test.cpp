// Utility and runtime entry points under allocation failure: the server
// rename of a definition file, files named in UTF-8 through the C runtime
// forms, the time format and the Japanese detector. Each run gives the
// documented failure result or the normal one, lets no exception out and
// frees what it allocated; a failed rename leaves the file as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "alloc/failing_allocator.h"
#include "alloc/failure_loop.h"
#include "mbkit/defrename.h"
#include "mbkit/legacy.h"
#include "mbkit/osruntime.h"
#include "support/guards.h"

namespace {

namespace alloc = mbkit::test::alloc;
using alloc::Armed;
using alloc::for_each_failure;
using alloc::temp_path;

std::string read_all(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_all(const std::string &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(AllocationFailure, DefinitionFileRename) {
    mbkit::test::NativeCodeset utf8(65);
    const std::string fixture = std::string(MBKIT_FIXTURES_DIR) + "/defrename/command_macro/";
    const std::string input = read_all(fixture + "input.def");
    const std::string expected = read_all(fixture + "expected.def");
    ASSERT_FALSE(input.empty());
    const std::string path = temp_path("rename.def");
    EXPECT_GE(for_each_failure("defrenamefile",
                               [&](const Armed &armed) {
                                   write_all(path, input);
                                   unsigned char done = 0;
                                   armed([&] { done = defrenamefile(path.c_str(), "server"); });
                                   if (done == 1) {
                                       EXPECT_EQ(read_all(path), expected);
                                   } else {
                                       EXPECT_EQ(done, 0);
                                       EXPECT_TRUE(alloc::failed());
                                       EXPECT_EQ(read_all(path), input);
                                   }
                               }),
              1);
    std::remove(path.c_str());
}

TEST(AllocationFailure, RuntimeFilesTimesAndDetection) {
    mbkit::test::Utf8ModeGuard mode(true);
    mbkit::test::NativeCodeset utf8(65);
    const std::string name = temp_path("\xE6\x97\xA5\xE6\x9C\xAC runtime");
    const std::string renamed = temp_path("renamed \xC3\xA9");
    EXPECT_GE(for_each_failure("u8fopen",
                               [&](const Armed &armed) {
                                   FILE *f = nullptr;
                                   armed([&] { f = u8fopen(name.c_str(), "wb"); });
                                   if (f != nullptr) {
                                       std::fputs("\x93\xFA\x96\x7B\x8C\xEA", f);  // Shift_JIS
                                       std::fclose(f);
                                   } else {
                                       EXPECT_TRUE(alloc::failed());
                                   }
                               }),
              1);
    for_each_failure("u8rename", [&](const Armed &armed) {
        int rc = -1;
        armed([&] { rc = u8rename(name.c_str(), renamed.c_str()); });
        if (rc == 0) {
            std::rename(renamed.c_str(), name.c_str());
        } else {
            EXPECT_TRUE(alloc::failed());
        }
    });
    for_each_failure("mbdetectjapanese", [&](const Armed &armed) {
        FILE *f = std::fopen(name.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        int kind = -1;
        armed([&] { kind = mbdetectjapanese(f); });
        (void)kind;
        std::fclose(f);
    });
    for_each_failure("u8strftime", [](const Armed &armed) {
        std::tm t{};
        t.tm_year = 124;
        t.tm_mon = 1;
        t.tm_mday = 29;
        char out[64];
        std::memset(out, '#', sizeof out);
        std::size_t n = 0;
        armed([&] { n = u8strftime(out, sizeof out, "%Y-%m-%d %A", &t); });
        if (n == 0) {
            EXPECT_TRUE(alloc::failed());
        }
    });
    EXPECT_GE(for_each_failure("u8remove",
                               [&](const Armed &armed) {
                                   int rc = -1;
                                   armed([&] { rc = u8remove(name.c_str()); });
                                   if (rc == 0) {
                                       write_all(name, "x");  // for the next run
                                   } else {
                                       EXPECT_TRUE(alloc::failed());
                                   }
                               }),
              0);
    std::remove(name.c_str());
    std::remove(renamed.c_str());
}

}  // namespace
