// Every form of the ASCII scans (generic, SSE2, AVX2) put in use in turn and
// checked against a plain loop, directly and through a search that uses them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mbkit/codeset.h"
#include "mbkit/mbstring.h"
#include "mbstring/ascii_scan.h"
#include "support/guards.h"

namespace {

using mbkit::mbstring::AsciiScanForm;

class FormInUse {
  public:
    explicit FormInUse(AsciiScanForm form)
        : saved_(mbkit::mbstring::ascii_scan_form()),
          available_(mbkit::mbstring::use_ascii_scan_form(form)) {}
    ~FormInUse() { mbkit::mbstring::use_ascii_scan_form(saved_); }
    FormInUse(const FormInUse &) = delete;
    FormInUse &operator=(const FormInUse &) = delete;
    bool available() const { return available_; }

  private:
    AsciiScanForm saved_;
    bool available_;
};

size_t plain_high_byte_offset(const std::string &s) {
    size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80)
        ++i;
    return i;
}

TEST(AsciiScan, EveryFormFindsTheFirstHighByteAndCopiesTheRunBeforeIt) {
    const struct {
        AsciiScanForm form;
        const char *name;
    } forms[] = {{AsciiScanForm::kGeneric, "generic"},
                 {AsciiScanForm::kSse2, "SSE2"},
                 {AsciiScanForm::kAvx2, "AVX2"}};
    for (const auto &f : forms) {
        FormInUse in_use(f.form);
        if (!in_use.available()) {
            std::printf("the %s form does not run here\n", f.name);
            continue;
        }
        EXPECT_EQ(mbkit::mbstring::ascii_scan_form(), f.form);
        // Lengths across every block size of every form; the high byte at each
        // place of the block, or none. Blocks of exactly len bytes (one for
        // len 0), so a read beyond them shows under the sanitizer.
        for (size_t len : {0, 1, 7, 8, 15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 128, 129, 300}) {
            for (size_t at = 0; at <= len; at += (len > 40 ? 7 : 1)) {
                std::string s(len, 'a');
                if (at < len) s[at] = static_cast<char>(0x80 + at % 0x80);
                std::vector<char> src(s.begin(), s.end());
                std::vector<char> dst(len, '#');
                if (len == 0) {
                    src.push_back('\0');
                    dst.push_back('#');
                }
                const size_t want = plain_high_byte_offset(s);
                EXPECT_EQ(mbkit::mbstring::high_byte_offset(src.data(), len), want)
                    << f.name << " len " << len << " at " << at;
                EXPECT_EQ(mbkit::mbstring::copy_ascii_prefix(dst.data(), src.data(), len), want)
                    << f.name << " len " << len << " at " << at;
                EXPECT_EQ(std::string(dst.data(), want), s.substr(0, want)) << f.name;
                if (want < len) {
                    EXPECT_EQ(dst[want], '#') << f.name << " wrote past the run";
                }
            }
        }
        // A search over a long ASCII run with a character behind it.
        mbkit::test::NativeCodeset utf8(65);
        const std::string text = std::string(200, 'x') + "\xC3\xA9y";
        EXPECT_EQ(mbstrchr(text.c_str(), 'y'), text.c_str() + 202) << f.name;
    }
}

}  // namespace
