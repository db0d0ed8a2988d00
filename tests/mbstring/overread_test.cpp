// No function reads past the terminator, even when a lead byte or part of a
// multibyte character stands right before it. Strings, patterns and sets
// live in heap blocks of exactly strlen + 1 bytes, so that the asan build
// reports any such read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "mbkit/mbstring.h"
#include "mbstring/native_codeset.h"

namespace {

using mbkit::test::ExactString;
using mbkit::test::NativeCodeset;

// Every string that ends in a byte of 80 hexadecimal and above, alone or
// followed by a plausible trail, behind a few prefixes.
std::vector<std::string> strings_ending_inside_characters() {
    const char *prefixes[] = {"", "a", "\x82\xA0", "e\xCC\x81", "\xA4\xA2", "\x8E\xA2"};
    std::vector<std::string> out;
    for (const char *prefix : prefixes) {
        for (int b = 0x80; b <= 0xFF; ++b) {
            for (const char *tail : {"", "\xA1", "\xA1\xA1", "\x81", "\x41"})
                out.push_back(prefix + std::string(1, static_cast<char>(b)) + tail);
        }
    }
    return out;
}

void read_only_calls(const ExactString &s, const ExactString &other) {
    const char *p = s.get();
    const int len = static_cast<int>(s.size());
    (void)mbfirstcharlen(p);
    (void)mbwholelen(p, len + 8);
    (void)mbutf8wholelen(p, 100);
    (void)mbcharend(p, 0);
    (void)mbcharend(p, len - 1);
    (void)mbcharendptr(p, len - 2);
    (void)mbcharcount(p);
    (void)mbcutlen(p, s.size());
    (void)mbcutlen(p, s.size() + 3);
    int bad = 0;
    (void)mbisvalid_cs(p, &bad, mbgetcodeset());
    const int last = static_cast<unsigned char>(p[len - 1]);
    for (int ch : {last, int{'a'}, 0x41, 0xA1, 0})
        (void)mbstrchr(p, ch), (void)mbstrchrscan(p, ch), (void)mbstrrchr(p, ch);
    (void)mbstrstr(p, other.get());
    (void)mbstrrstr(p, other.get());
    (void)mbstrstrindex(p, other.get());
    (void)mbstrstr(other.get(), p);
    (void)mbstrrstr(other.get(), p);
    (void)mbstrpbrk(p, other.get());
    (void)mbstrpbrk(other.get(), p);
    (void)mbstrcspn(p, other.get());
    (void)mbstrcspn(other.get(), p);
    (void)mbstrspn(p, other.get());
    (void)mbstrspn(other.get(), p);
    (void)mbstrspn(p, p);
}

void copying_calls(const ExactString &s, const ExactString &other) {
    std::vector<char> dst(s.size() + 8);
    (void)mbstrncpy(dst.data(), s.get(), s.size());
    (void)mbstrncpy(dst.data(), s.get(), s.size() + 4);
    (void)mbstrncpylen(dst.data(), s.get(), s.size());
    (void)mbstrlcpy(dst.data(), s.get(), s.size());
    (void)mbstrlcpyn(dst.data(), dst.size(), s.get(), s.size() + 4);
    char *out = nullptr;
    if (mbpadleft(&out, s.get(), 9, other.get())) std::free(out);
    if (mbpadright(&out, other.get(), 9, s.get())) std::free(out);
}

void writing_calls(const std::string &text, const ExactString &other) {
    {
        ExactString s(text);
        char *state = nullptr;
        for (char *t = mbstrtok_r(s.get(), other.get(), &state); t != nullptr;
             t = mbstrtok_r(nullptr, other.get(), &state)) {
        }
    }
    {
        ExactString s(text);
        char *cursor = s.get();
        while (mbnexttoken(&cursor, other.get()) != nullptr) {
        }
    }
    for (int n : {0, 1, 2, 9}) {
        ExactString a(text), b(text), c(text);
        (void)mbtruncchars(a.get(), n);
        (void)mbkeeplastchars(b.get(), n);
        (void)mbsubstrchars(c.get(), n, -1);
    }
}

TEST(Overread, NothingReadsPastTheTerminator) {
    const std::vector<std::string> texts = strings_ending_inside_characters();
    for (int id : {4, 5, 7, 8, 9, 10, 11, 13, 65, 0, 3}) {
        NativeCodeset native(id);
        for (const std::string &text : texts) {
            SCOPED_TRACE(testing::Message() << "codeset " << id << " text size " << text.size());
            ExactString s(text);
            // The partner string (pattern, set, fill) ends inside a character too.
            ExactString other(text.substr(text.size() > 1 ? 1 : 0));
            read_only_calls(s, other);
            copying_calls(s, other);
            writing_calls(text, other);
        }
    }
}

}  // namespace
