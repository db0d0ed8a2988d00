// The resource-only test modules built from tests/fixtures/modules, and a
// scratch folder of a test's own for module copies and profiles.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

// A fresh folder under the test temporary folder, removed with its content.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = ::testing::TempDir() + "mbkit-scratch-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    const std::string &path() const { return path_; }
    std::string file(const std::string &name) const { return path_ + "/" + name; }

    std::string write(const std::string &name, const std::string &bytes) const {
        std::ofstream(file(name), std::ios::binary) << bytes;
        return file(name);
    }
    std::string copy_module(const char *module, const std::string &name) const {
        return write(name, read_bytes(test_module(module)));
    }

  private:
    std::string path_;
};

}  // namespace mbkit::test
