// The resource-only test modules built from tests/fixtures/modules, and a
// scratch folder of a test's own for module copies and profiles.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

}  // namespace mbkit::test
