// A folder of its own for one test, removed with everything in it when the
// object goes. The one temporary-folder utility of the tests: every test
// program makes its files in folders of its own (ctest runs programs in
// parallel).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace mbkit::test {

class ScratchDir {
  public:
    // A folder that cannot be made fails the test; nothing is removed then
    // (never the shared temporary folder).
    ScratchDir() {
        std::string pattern = ::testing::TempDir() + "mbkit-test-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
        else
            ADD_FAILURE() << "cannot make a scratch folder under " << ::testing::TempDir();
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;

    const std::string &path() const { return path_; }
    std::string file(const std::string &name) const { return path_ + "/" + name; }
    // Writes bytes to the named file; returns its path.
    std::string write(const std::string &name, const std::string &bytes) const {
        std::string p = file(name);
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    // Number of entries in the folder.
    int entries() const {
        int n = 0;
        for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(path_))
            ++n;
        return n;
    }

  private:
    std::string path_;
};

}  // namespace mbkit::test
