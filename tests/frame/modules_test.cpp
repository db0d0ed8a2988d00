// Modules on POSIX: data-file loads map PE images (PE32 and PE32+) and run
// nothing, native loads go through dlopen, the search order never includes
// the current folder, and module handles answer GetModuleHandle,
// GetModuleFileName and FreeLibrary.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "frame/winsvc.h"
#include "support/scoped_env.h"
#include "support/test_modules.h"

namespace {

namespace win = mbkit::win;
using mbkit::test::ScopedEnv;
using mbkit::test::ScratchFolder;
using mbkit::test::test_module;

// Changes the current folder while the object lives.
class CurrentFolder {
  public:
    explicit CurrentFolder(const std::string &path) {
        saved_.resize(4096);
        if (getcwd(saved_.data(), saved_.size()) == nullptr) saved_.clear();
        saved_.resize(saved_.find('\0'));
        EXPECT_EQ(chdir(path.c_str()), 0);
    }
    ~CurrentFolder() {
        if (!saved_.empty()) {
            EXPECT_EQ(chdir(saved_.c_str()), 0);
        }
    }

  private:
    std::string saved_;
};

TEST(DataFileModules, BothImageFormatsLoadAndFree) {
    MBKIT_REQUIRE_TEST_MODULES();
    for (const char *name :
         {"messages64.dll", "messages32.dll", "catalog64.dll", "catalog32.dll"}) {
        SCOPED_TRACE(name);
        HMODULE module =
            win::LoadLibraryExA(test_module(name).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr) << win::GetLastError();
        char path[512];
        EXPECT_EQ(win::GetModuleFileNameA(module, path, sizeof path), test_module(name).size());
        EXPECT_EQ(std::string(path), test_module(name));
        EXPECT_TRUE(win::FreeLibrary(module));
        EXPECT_FALSE(win::FreeLibrary(module)) << "a freed handle is stale";
        EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INVALID_HANDLE});
    }
}

TEST(DataFileModules, ADataFileLoadNeverOpensASharedObject) {
    // The library itself is a loadable shared object, but not a PE image: as
    // a data file it is refused instead of being opened with dlopen.
    win::SetLastError(0);
    EXPECT_EQ(win::LoadLibraryExA(MBKIT_SHARED_LIB_PATH, nullptr, LOAD_LIBRARY_AS_DATAFILE),
              nullptr);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_BAD_EXE_FORMAT});
    EXPECT_EQ(win::LoadLibraryExA("/etc/passwd", nullptr, LOAD_LIBRARY_AS_DATAFILE), nullptr);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_BAD_EXE_FORMAT});
    EXPECT_EQ(win::LoadLibraryExA("/nonexistent/x.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE),
              nullptr);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_MOD_NOT_FOUND});
}

TEST(NativeModules, LoadThroughDlopenAndAnswerHandleQueries) {
    HMODULE module = win::LoadLibraryA(MBKIT_SHARED_LIB_PATH);
    ASSERT_NE(module, nullptr) << win::GetLastError();
    EXPECT_EQ(win::GetModuleHandleA(MBKIT_SHARED_LIB_PATH), module) << "the same handle again";
    char16_t wide[512];
    std::string path = MBKIT_SHARED_LIB_PATH;
    EXPECT_EQ(win::GetModuleFileNameW(module, wide, 512), path.size());
    EXPECT_EQ(std::u16string(wide), std::u16string(path.begin(), path.end()));
    EXPECT_TRUE(win::FreeLibrary(module));

    // A PE image is no native module.
    if (MBKIT_HAVE_TEST_MODULES) {
        EXPECT_EQ(win::LoadLibraryA(test_module("messages64.dll").c_str()), nullptr);
        EXPECT_EQ(win::GetLastError(), DWORD{ERROR_BAD_EXE_FORMAT});
    }
}

TEST(NativeModules, TheProgramAndTruncatedPaths) {
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    std::string program = self;
    char path[4096];
    EXPECT_EQ(win::GetModuleFileNameA(nullptr, path, sizeof path), program.size());
    EXPECT_EQ(std::string(path), program);
    EXPECT_NE(win::GetModuleHandleA(nullptr), nullptr);
    EXPECT_EQ(win::GetModuleHandleA(nullptr), win::GetModuleHandleA(nullptr));

    // Too small: size - 1 characters and the NUL, the result is size.
    char small[5];
    EXPECT_EQ(win::GetModuleFileNameA(nullptr, small, sizeof small), DWORD{5});
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
    EXPECT_EQ(std::string(small), program.substr(0, 4));

    EXPECT_EQ(win::GetModuleHandleA("no-such-module.so"), nullptr);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_MOD_NOT_FOUND});
}

TEST(ModuleSearch, BareNamesUseTheModulePathAndNeverTheCurrentFolder) {
    MBKIT_REQUIRE_TEST_MODULES();
    ScratchFolder folder;
    folder.copy_module("messages64.dll", "searched.dll");
    ScratchFolder other;
    {
        // Found only in the current folder: not loaded, also when the module
        // path holds empty and relative entries.
        CurrentFolder here(folder.path());
        ScopedEnv env("MBKIT_MODULE_PATH", ":.:relative/dir:");
        EXPECT_EQ(win::LoadLibraryExA("searched.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE), nullptr);
        EXPECT_EQ(win::GetLastError(), DWORD{ERROR_MOD_NOT_FOUND});
        // A name holding a path separator is that path, relative ones included.
        HMODULE module = win::LoadLibraryExA("./searched.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
        EXPECT_NE(module, nullptr);
        win::FreeLibrary(module);
    }
    ScopedEnv env("MBKIT_MODULE_PATH", (other.path() + ":" + folder.path()).c_str());
    HMODULE module = win::LoadLibraryExW(u"searched.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    char path[512];
    win::GetModuleFileNameA(module, path, sizeof path);
    EXPECT_EQ(std::string(path), folder.file("searched.dll"));
    win::FreeLibrary(module);
    EXPECT_EQ(win::LoadLibraryExA("sub/searched.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE), nullptr)
        << "a relative path is not searched for";
}

TEST(ModuleSearch, TheProgramsFolderComesFirst) {
    // The test program itself, by its bare name: found in its folder (and
    // refused as no PE image), not reported missing.
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    std::string program = self;
    std::string bare = program.substr(program.rfind('/') + 1);
    ScopedEnv env("MBKIT_MODULE_PATH", nullptr);
    EXPECT_EQ(win::LoadLibraryExA(bare.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE), nullptr);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_BAD_EXE_FORMAT});
    EXPECT_EQ(win::LoadLibraryExA("no-such-module.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE),
              nullptr);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_MOD_NOT_FOUND});
}

TEST(ModuleSearch, AFileHandleArgumentIsRefused) {
    EXPECT_EQ(win::LoadLibraryExA("x.dll", reinterpret_cast<HANDLE>(8), LOAD_LIBRARY_AS_DATAFILE),
              nullptr);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
}

}  // namespace
