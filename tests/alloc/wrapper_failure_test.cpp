// The OS bridge's entry points under allocation failure: texts in LocalAlloc
// blocks (taken from the heap by the seam's POSIX layer), files named in
// UTF-8, and the registry settings over the store. Each run gives the
// documented failure result or the normal one, lets no exception out, frees
// what it allocated and leaves the caller's buffers as they were.
#include <gtest/gtest.h>
#include <unistd.h>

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
#include "support/test_modules.h"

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

// Registry keys and values named in UTF-8, the machine's and user's names,
// and a file's status.
TEST(AllocationFailure, KeysValuesAndNames) {
    mbkit::test::Utf8ModeGuard mode(true);
    mbkit::test::ScopedEnv env;
    env.set("MBKIT_REGISTRY", temp_path("keys.db").c_str());
    const char *subkey = "Software\\mbkit alloc \xC3\xA9";
    // The data pass to the wide routine unchanged: a string value is UTF-16.
    const std::u16string value = u"Wert \u00FC";
    const auto key_call = [](const char *what, const std::function<LONG(HKEY *)> &call) {
        for_each_failure(what, [&](const Armed &armed) {
            HKEY key = nullptr;
            LONG rc = -1;
            armed([&] { rc = call(&key); });
            if (key != nullptr) mbkit_RegCloseKey(key);
            if (rc != ERROR_SUCCESS) {
                EXPECT_TRUE(alloc::failed()) << what << ": " << rc;
            }
        });
    };
    key_call("u8RegCreateKeyEx", [&](HKEY *key) {
        return u8RegCreateKeyEx(HKEY_CURRENT_USER, subkey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                key, nullptr);
    });
    key_call("u8RegSetValueEx", [&](HKEY *key) {
        LONG rc = u8RegOpenKeyEx(HKEY_CURRENT_USER, subkey, 0, KEY_ALL_ACCESS, key);
        if (rc != ERROR_SUCCESS) return rc;
        return u8RegSetValueEx(*key, "Name \xC3\xA4", 0, REG_SZ,
                               reinterpret_cast<const BYTE *>(value.c_str()),
                               static_cast<DWORD>((value.size() + 1) * sizeof(char16_t)));
    });
    key_call("u8RegQueryValueEx", [&](HKEY *key) {
        LONG rc = u8RegOpenKeyEx(HKEY_CURRENT_USER, subkey, 0, KEY_ALL_ACCESS, key);
        if (rc != ERROR_SUCCESS) return rc;
        BYTE data[64];
        std::memset(data, '#', sizeof data);
        DWORD type = 0, size = sizeof data;
        rc = u8RegQueryValueEx(*key, "Name \xC3\xA4", nullptr, &type, data, &size);
        if (rc == ERROR_SUCCESS) {
            EXPECT_EQ(std::string(reinterpret_cast<const char *>(data)),
                      "Wert \xC3\xBC");  // read back as UTF-8
        }
        return rc;
    });
    const auto name_call = [](const char *what, BOOL (*call)(LPSTR, LPDWORD)) {
        for_each_failure(what, [&](const Armed &armed) {
            char out[256];
            std::memset(out, '#', sizeof out);
            DWORD size = sizeof out;
            BOOL ok = FALSE;
            armed([&] { ok = call(out, &size); });
            if (!ok) {
                EXPECT_TRUE(alloc::failed()) << what;
            }
        });
    };
    name_call("u8GetComputerName", u8GetComputerName);
    // The user's name with its first or second allocation failing (the
    // wrapper's buffer, the lookup's buffer); later ones fail inside glibc's
    // user database, which glibc 2.36 does not survive (a null dereference
    // in nss_database).
    for (long n = 1; n <= 2; ++n) {
        char out[256];
        std::memset(out, '#', sizeof out);
        DWORD size = sizeof out;
        alloc::fail_nth(n);
        const BOOL ok = u8GetUserName(out, &size);
        alloc::disarm();
        EXPECT_TRUE(alloc::failed()) << n;
        EXPECT_FALSE(ok) << n;
        EXPECT_TRUE(out_of_memory_error()) << n << ": " << mbkit_GetLastError();
        EXPECT_TRUE(out[0] == '\0' || out[0] == '#') << n;  // "" or untouched
    }
    const std::string file = temp_path("stat \xC3\xA9");
    std::fclose(std::fopen(file.c_str(), "wb"));
    for_each_failure("u8_stat64i32", [&](const Armed &armed) {
        struct _stat64i32 st;
        int rc = 0;
        armed([&] { rc = u8_stat64i32(file.c_str(), &st); });
        if (rc != 0) {
            EXPECT_TRUE(alloc::failed());
        }
    });
    std::remove(file.c_str());
    std::remove(temp_path("keys.db").c_str());
}

// A resource-only module loaded by its UTF-8 name, a string and a message of
// its tables read back as UTF-8.
TEST(AllocationFailure, ModuleStringsAndMessages) {
    MBKIT_REQUIRE_TEST_MODULES();
    mbkit::test::Utf8ModeGuard mode(true);
    mbkit::test::ScopedEnv env;
    env.set("MBKIT_LANGID", "0x409");
    const std::string path = mbkit::test::test_module("messages64.dll");
    EXPECT_GE(for_each_failure("u8LoadLibraryEx",
                               [&](const Armed &armed) {
                                   HMODULE module = nullptr;
                                   armed([&] {
                                       module = u8LoadLibraryEx(path.c_str(), nullptr,
                                                                LOAD_LIBRARY_AS_DATAFILE);
                                   });
                                   if (module != nullptr) {
                                       mbkit_FreeLibrary(module);
                                   } else {
                                       EXPECT_TRUE(alloc::failed());
                                   }
                               }),
              1);
    HMODULE module = u8LoadLibraryEx(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    for_each_failure("u8LoadString", [&](const Armed &armed) {
        char out[64];
        std::memset(out, '#', sizeof out);
        int n = 0;
        armed([&] { n = u8LoadString(module, 17, out, sizeof out); });
        if (n != 0) {
            EXPECT_STREQ(out, "seventeen");
        } else {
            EXPECT_TRUE(alloc::failed());
        }
    });
    for_each_failure("u8FormatMessage from a module", [&](const Armed &armed) {
        char *text = nullptr;
        DWORD units = 0;
        armed([&] {
            units = u8FormatMessage(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE |
                                        FORMAT_MESSAGE_IGNORE_INSERTS,
                                    module, 1, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
        });
        if (units != 0) {
            mbkit_LocalFree(text);
        } else {
            EXPECT_TRUE(alloc::failed() || mbkit_GetLastError() != ERROR_SUCCESS);
        }
    });
    mbkit_FreeLibrary(module);
}

// A child process started by a UTF-8 command line in a UTF-8 folder.
TEST(AllocationFailure, ChildProcess) {
    mbkit::test::Utf8ModeGuard mode(true);
    const std::string folder = ::testing::TempDir();
    EXPECT_GE(for_each_failure("u8CreateProcess",
                               [&](const Armed &armed) {
                                   std::string command = "/bin/sh -c \"exit 3\" \xC3\xA9";
                                   STARTUPINFOA startup{};
                                   startup.cb = sizeof startup;
                                   PROCESS_INFORMATION process{};
                                   BOOL ok = FALSE;
                                   armed([&] {
                                       ok = u8CreateProcess(nullptr, command.data(), nullptr,
                                                            nullptr, FALSE, 0, nullptr,
                                                            folder.c_str(), &startup, &process);
                                   });
                                   if (!ok) {
                                       EXPECT_TRUE(alloc::failed());
                                       return;
                                   }
                                   EXPECT_EQ(mbkit_WaitForSingleObject(process.hProcess, INFINITE),
                                             WAIT_OBJECT_0);
                                   DWORD code = 0;
                                   EXPECT_TRUE(mbkit_GetExitCodeProcess(process.hProcess, &code));
                                   EXPECT_EQ(code, 3u);
                                   mbkit_CloseHandle(process.hThread);
                                   mbkit_CloseHandle(process.hProcess);
                               }),
              1);
}

// Wrappers whose result is a status: each run gives the result of a run
// without failures, or a failure that an allocation failing explains.
TEST(AllocationFailure, StatusResults) {
    mbkit::test::Utf8ModeGuard mode(true);
    mbkit::test::ScopedEnv env;
    env.set("MBKIT_REGISTRY", temp_path("status.db").c_str());
    const auto probe = [](const char *what, const std::function<long()> &call) {
        const long normal = call();
        for_each_failure(what, [&](const Armed &armed) {
            long result = 0;
            armed([&] { result = call(); });
            if (result != normal) {
                EXPECT_TRUE(alloc::failed()) << what << ": " << result << " for " << normal;
            }
        });
    };
    const std::string folder = ::testing::TempDir();
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    probe("u8_chdir", [&]() -> long {
        const int rc = u8_chdir(folder.c_str());
        EXPECT_EQ(chdir(here), 0);
        return rc;
    });
    probe("u8GetModuleHandle", [] { return u8GetModuleHandle(nullptr) != nullptr ? 1L : 0L; });
    probe("u8ReportEvent", [] {
        LPCSTR strings[] = {
            "Gr\xC3\xBC\xC3\x9F"
            "e",
            "\xE6\x97\xA5\xE6\x9C\xAC"};
        return static_cast<long>(
            u8ReportEvent(nullptr, EVENTLOG_ERROR_TYPE, 1, 2, nullptr, 2, 0, strings, nullptr));
    });
    probe("u8GetVersionEx", [] {
        OSVERSIONINFOA version{};
        version.dwOSVersionInfoSize = sizeof version;
        return static_cast<long>(u8GetVersionEx(&version));
    });
    probe("u8RegQueryInfoKey", [] {
        HKEY key = nullptr;
        if (u8RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\mbkit status", 0, nullptr, 0,
                             KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
            return -1L;
        char key_class[64];
        DWORD class_size = sizeof key_class, subkeys = 0, values = 0;
        const LONG rc = u8RegQueryInfoKey(key, key_class, &class_size, nullptr, &subkeys, nullptr,
                                          nullptr, &values, nullptr, nullptr, nullptr, nullptr);
        mbkit_RegCloseKey(key);
        return static_cast<long>(rc);
    });
    std::remove(temp_path("status.db").c_str());
}

}  // namespace
