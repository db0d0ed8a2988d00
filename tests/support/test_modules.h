// The resource-only test modules built from tests/fixtures/modules, and a
// scratch folder of a test's own for module copies and profiles.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "frame/winsvc.h"
#include "support/scratch_dir.h"

namespace mbkit::test {

// Skips the test when the build had no mingw binutils (never under CI).
#define MBKIT_REQUIRE_TEST_MODULES()                                           \
    do {                                                                       \
        if (!MBKIT_HAVE_TEST_MODULES) GTEST_SKIP() << "no test modules built"; \
    } while (0)

// messages64.dll (PE32+, Unicode entries in 0x409, 0x407, 0x411, string
// tables), messages32.dll (PE32, ANSI entries in 0x409 and 0x411, string
// tables), catalog64.dll / catalog32.dll (catalog messages, 0x409 and 0x411).
inline std::string test_module(const char *name) {
    return std::string(MBKIT_TEST_MODULES_DIR) + "/" + name;
}

inline std::string read_bytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A scratch folder that can also take copies of the test modules.
class ScratchFolder : public ScratchDir {
  public:
    std::string copy_module(const char *module, const std::string &name) const {
        return write(name, read_bytes(test_module(module)));
    }
};

// A fixture holding messages64.dll (unicode_) and messages32.dll (ansi_),
// loaded as data files before each test and freed after it.
class MessageModulesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MBKIT_REQUIRE_TEST_MODULES();
        unicode_ = win::LoadLibraryExA(test_module("messages64.dll").c_str(), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE);
        ansi_ = win::LoadLibraryExA(test_module("messages32.dll").c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(unicode_, nullptr);
        ASSERT_NE(ansi_, nullptr);
    }
    void TearDown() override {
        if (unicode_) win::FreeLibrary(unicode_);
        if (ansi_) win::FreeLibrary(ansi_);
    }

    HMODULE unicode_ = nullptr;
    HMODULE ansi_ = nullptr;
};

}  // namespace mbkit::test
