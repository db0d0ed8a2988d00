// The PE reader on malformed images: truncated files, offsets and counts out
// of range, directory entries pointing back up the tree. Each answers "not
// found" (or a text it could read) without reading outside the bytes it was
// given; the images are heap copies of their exact size, so ASan sees any
// read past them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/posix/pe_image.h"
#include "frame/winsvc.h"
#include "support/test_modules.h"

namespace {

namespace win = mbkit::win;
using win::posix::Bytes;
using win::posix::PeImage;

// Every lookup the modules layer makes, on one image; the number of texts found.
int look_up_everything(const std::vector<uint8_t> &file) {
    auto image = PeImage::parse(Bytes(file.data(), file.size()));
    if (!image) return 0;
    int found = 0;
    for (uint16_t language : image->languages(win::posix::kResourceMessageTable, 1)) {
        auto table = image->find(win::posix::kResourceMessageTable, 1, language);
        if (!table) continue;
        for (uint32_t id : {1u, 2u, 3u, 0x1010005u, 0x1020001u, 0xffffffffu})
            if (auto entry = win::posix::find_message(*table, id)) found += !entry->text.empty();
    }
    for (uint16_t block : {1, 2, 7}) {
        for (uint16_t language : image->languages(win::posix::kResourceString, block)) {
            auto strings = image->find(win::posix::kResourceString, block, language);
            if (!strings) continue;
            for (uint32_t id = 0; id < 16; ++id)
                if (auto text = win::posix::find_string(*strings, id)) found += !text->empty();
        }
    }
    return found;
}

std::vector<uint8_t> module_bytes(const char *name) {
    std::string bytes = mbkit::test::read_bytes(mbkit::test::test_module(name));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

class MalformedImages : public ::testing::TestWithParam<const char *> {
  protected:
    void SetUp() override {
        if (!MBKIT_HAVE_TEST_MODULES) GTEST_SKIP() << "no test modules built";
        good_ = module_bytes(GetParam());
        ASSERT_GE(look_up_everything(good_), 4) << "the intact image is read";
    }
    std::vector<uint8_t> good_;
};

TEST_P(MalformedImages, TruncatedAtEveryLength) {
    for (std::size_t size = 0; size < good_.size(); ++size) {
        std::vector<uint8_t> cut(good_.begin(), good_.begin() + static_cast<std::ptrdiff_t>(size));
        look_up_everything(cut);
    }
}

TEST_P(MalformedImages, EveryWordReplacedByOutOfRangeValues) {
    // Offsets, counts, sizes and ids of every header and directory in turn:
    // too large, high bit set (a subdirectory, or a named entry), zero, and
    // pointing back to the start of the tree.
    for (std::size_t at = 0; at + 4 <= good_.size(); at += 2) {
        for (uint32_t value : {0xffffffffu, 0x80000000u, 0x7ffffff0u, 0u, 0x80000010u}) {
            std::vector<uint8_t> bad = good_;
            std::memcpy(bad.data() + at, &value, 4);
            look_up_everything(bad);
        }
    }
}

TEST_P(MalformedImages, AModuleFileThatIsNotAnImage) {
    mbkit::test::ScratchFolder folder;
    std::string half(good_.begin(), good_.begin() + 200);
    for (const std::string &bytes : {std::string(), std::string("MZ"), half}) {
        std::string path = folder.write("bad.dll", bytes);
        EXPECT_EQ(win::LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE), nullptr);
        EXPECT_EQ(win::GetLastError(), DWORD{ERROR_BAD_EXE_FORMAT});
    }
}

INSTANTIATE_TEST_SUITE_P(BothImageFormats, MalformedImages,
                         ::testing::Values("messages64.dll", "messages32.dll", "catalog64.dll"));

}  // namespace
