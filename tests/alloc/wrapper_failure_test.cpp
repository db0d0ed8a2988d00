// The OS bridge's entry points under allocation failure: texts in LocalAlloc
// blocks (taken from the heap by the seam's POSIX layer), files named in
// UTF-8, and the registry settings over the store. Each run gives the
// documented failure result or the normal one, lets no exception out, frees
// what it allocated and leaves the caller's buffers as they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "alloc/failing_allocator.h"
#include "alloc/failure_loop.h"
#include "mbkit/catalog.h"
#include "mbkit/codeset.h"
#include "mbkit/companions.h"
#include "mbkit/osbridge.h"
#include "mbkit/regcfg.h"
#include "mbkit/wintypes.h"
#include "support/guards.h"
#include "support/scoped_env.h"

namespace {

namespace alloc = mbkit::test::alloc;
using alloc::Armed;
using alloc::for_each_failure;
using alloc::temp_path;

bool out_of_memory_error() {
    const DWORD error = mbkit_GetLastError();
    return error == ERROR_OUTOFMEMORY || error == ERROR_NOT_ENOUGH_MEMORY;
}

// Texts handed back in LocalAlloc blocks, which the seam's POSIX layer takes
// from the heap: the catalog's copy of the default text and u8FormatMessage
// (a block of its own, or the caller's buffer). Out of memory gives the
// failure result (null; 0 with an out-of-memory error) and leaves the
// caller's buffer as it was.
TEST(AllocationFailure, LocalBlocksThroughTheSeam) {
    mbkit::test::Utf8ModeGuard mode(true);
    mbkit::test::NativeCodeset utf8(65);
    EXPECT_GE(for_each_failure("catgetmessage",
                               [](const Armed &armed) {
                                   char *text = reinterpret_cast<char *>(1);
                                   armed([&] { text = catgetmessage(nullptr, 1, 2, "Vorgabe"); });
                                   if (text != nullptr) {
                                       EXPECT_STREQ(text, "Vorgabe");
                                       mbkit_LocalFree(text);
                                   } else {
                                       EXPECT_TRUE(alloc::failed());
                                   }
                               }),
              1);
    // Longer than the wrappers' inline buffers, so every step allocates.
    const std::string want = std::string(300, 'x') +
                             " \xC3\xBC"
                             "ber %1";
    const auto format_message = [&](DWORD flags, LPSTR buffer, DWORD size) {
        return u8FormatMessage(flags | FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_IGNORE_INSERTS,
                               want.c_str(), 0, 0, buffer, size, nullptr);
    };
    EXPECT_GE(for_each_failure("u8FormatMessage into a new block",
                               [&](const Armed &armed) {
                                   char *text = nullptr;
                                   DWORD n = 0;
                                   armed([&] {
                                       n = format_message(FORMAT_MESSAGE_ALLOCATE_BUFFER,
                                                          reinterpret_cast<LPSTR>(&text), 0);
                                   });
                                   if (n != 0) {
                                       EXPECT_EQ(n, want.size());
                                       EXPECT_EQ(text, want);
                                       mbkit_LocalFree(text);
                                   } else {
                                       EXPECT_TRUE(alloc::failed());
                                       EXPECT_EQ(text, nullptr);
                                   }
                               }),
              1);
    EXPECT_GE(
        for_each_failure(
            "u8FormatMessage into the caller's buffer",
            [&](const Armed &armed) {
                std::vector<char> out(512, '#');
                DWORD n = 0;
                mbkit_SetLastError(0);
                armed([&] { n = format_message(0, out.data(), static_cast<DWORD>(out.size())); });
                if (n != 0) {
                    EXPECT_EQ(std::string(out.data()), want);
                } else {
                    EXPECT_TRUE(alloc::failed());
                    // The wrapper's own failures say ERROR_OUTOFMEMORY, the wide
                    // routine's ERROR_NOT_ENOUGH_MEMORY.
                    EXPECT_TRUE(out_of_memory_error()) << mbkit_GetLastError();
                    EXPECT_EQ(std::string(out.data(), out.size()), std::string(out.size(), '#'));
                }
            }),
        1);
}

// A file named in UTF-8 made, found, renamed and looked at through the
// wrappers (their UTF-16 names live on the heap).
TEST(AllocationFailure, FilesNamedInUtf8) {
    mbkit::test::Utf8ModeGuard mode(true);
    const std::string name = temp_path("\xE6\x97\xA5\xE6\x9C\xAC.txt");  // 日本.txt
    const std::string moved = temp_path("moved \xC3\xA9.txt");
    EXPECT_GE(for_each_failure("u8CreateFile",
                               [&](const Armed &armed) {
                                   HANDLE h = INVALID_HANDLE_VALUE;
                                   armed([&] {
                                       h = u8CreateFile(name.c_str(), GENERIC_WRITE, 0, nullptr,
                                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                                        nullptr);
                                   });
                                   if (h != INVALID_HANDLE_VALUE) {
                                       EXPECT_TRUE(mbkit_CloseHandle(h));
                                   } else {
                                       EXPECT_TRUE(alloc::failed());
                                   }
                               }),
              1);
    ASSERT_NE(u8GetFileAttributes(name.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_GE(for_each_failure("u8GetFileAttributes",
                               [&](const Armed &armed) {
                                   DWORD attributes = 0;
                                   armed([&] { attributes = u8GetFileAttributes(name.c_str()); });
                                   if (attributes == INVALID_FILE_ATTRIBUTES) {
                                       EXPECT_TRUE(alloc::failed());
                                   }
                               }),
              1);
    EXPECT_GE(for_each_failure("u8FindFirstFile",
                               [&](const Armed &armed) {
                                   WIN32_FIND_DATAA data;
                                   std::memset(&data, '#', sizeof data);
                                   HANDLE h = INVALID_HANDLE_VALUE;
                                   armed([&] { h = u8FindFirstFile(name.c_str(), &data); });
                                   if (h != INVALID_HANDLE_VALUE) {
                                       EXPECT_STREQ(data.cFileName,
                                                    name.substr(name.rfind('/') + 1).c_str());
                                       EXPECT_TRUE(mbkit_FindClose(h));
                                   } else {
                                       EXPECT_TRUE(alloc::failed());
                                   }
                               }),
              1);
    EXPECT_GE(for_each_failure("u8MoveFileEx",
                               [&](const Armed &armed) {
                                   BOOL ok = FALSE;
                                   armed([&] {
                                       ok = u8MoveFileEx(name.c_str(), moved.c_str(),
                                                         MOVEFILE_REPLACE_EXISTING);
                                   });
                                   if (ok) {
                                       std::rename(moved.c_str(), name.c_str());
                                   } else {
                                       EXPECT_TRUE(alloc::failed());
                                   }
                               }),
              1);
    std::remove(name.c_str());
    std::remove(moved.c_str());
}

// The registry settings over a store of the test's own.
TEST(AllocationFailure, RegistrySettings) {
    mbkit::test::ScopedEnv env;
    env.set("MBKIT_REGISTRY", temp_path("registry.db").c_str()).set("MBKIT_ACP", "65001");
    ASSERT_EQ(regcfgcreatekey("Ports"), 1);
    ASSERT_EQ(regcfgsetstring("Ports", "Base", "4000"), 1);
    EXPECT_GE(for_each_failure("regcfggetstring",
                               [](const Armed &armed) {
                                   char out[512];
                                   std::memset(out, '#', sizeof out);
                                   int found = -1;
                                   armed([&] { found = regcfggetstring("Ports", "Base", out); });
                                   if (found == 1) {
                                       EXPECT_STREQ(out, "4000");
                                   } else {
                                       EXPECT_EQ(found, 0);
                                       EXPECT_TRUE(alloc::failed());
                                   }
                               }),
              1);
    EXPECT_GE(
        for_each_failure("regcfgsetstring",
                         [](const Armed &armed) {
                             int written = -1;
                             armed([&] { written = regcfgsetstring("Ports", "Top", "5000"); });
                             if (written != 1) {
                                 EXPECT_EQ(written, 0);
                                 EXPECT_TRUE(alloc::failed());
                             }
                         }),
        1);
    std::remove(temp_path("registry.db").c_str());
}

// Wrappers with results in the caller's buffers: temporary file names, the
// profile, locale texts, the module's own name; and the array of narrow
// copies the caller frees. (The date and time formats are left out: ICU 72's
// DateFormatSymbols, which they build, dereferences a null hash table when
// an allocation inside it fails.)
TEST(AllocationFailure, WrappersWithTextsInTheCallersBuffers) {
    mbkit::test::Utf8ModeGuard mode(true);
    const std::string folder = ::testing::TempDir();
    const auto text_call = [](const char *what, const std::function<long(char *, int)> &call) {
        EXPECT_GE(for_each_failure(what,
                                   [&](const Armed &armed) {
                                       char out[MAX_PATH];
                                       std::memset(out, '#', sizeof out);
                                       long n = 0;
                                       armed([&] { n = call(out, sizeof out); });
                                       if (n == 0) {
                                           EXPECT_TRUE(alloc::failed()) << what;
                                       } else {
                                           EXPECT_NE(std::memchr(out, 0, sizeof out), nullptr);
                                       }
                                   }),
                  0)
            << what;
    };
    text_call("u8GetTempFileName", [&](char *out, int) -> long {
        const UINT unique = u8GetTempFileName(folder.c_str(), "mbk", 0, out);
        if (unique != 0) std::remove(out);
        return unique;
    });
    text_call("u8GetProfileString", [](char *out, int size) -> long {
        return u8GetProfileString("windows", "device", "none", out, static_cast<DWORD>(size));
    });
    text_call("u8GetLocaleInfo", [](char *out, int size) -> long {
        return u8GetLocaleInfo(0x0409, LOCALE_SENGLANGUAGE, out, size);
    });
    text_call("u8GetModuleFileName", [](char *out, int size) -> long {
        return static_cast<long>(u8GetModuleFileName(nullptr, out, static_cast<DWORD>(size)));
    });
    EXPECT_GE(
        for_each_failure("u8WideCharToMultiByteArray",
                         [](const Armed &armed) {
                             WCHAR first[] = u"D\u00FCsseldorf";
                             WCHAR second[] = u"\u6771\u4EAC";
                             WCHAR *const wide[] = {first, second};
                             char **narrow = nullptr;
                             armed([&] { narrow = u8WideCharToMultiByteArray(2, wide, CP_UTF8); });
                             if (narrow == nullptr) {
                                 EXPECT_TRUE(alloc::failed());
                                 return;
                             }
                             EXPECT_STREQ(narrow[1], "\xE6\x9D\xB1\xE4\xBA\xAC");
                             std::free(narrow[0]);
                             std::free(narrow[1]);
                             std::free(narrow);
                         }),
        1);
}

}  // namespace
