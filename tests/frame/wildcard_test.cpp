// Windows' wildcard rules for FindFirstFile, as a table.
#include <gtest/gtest.h>

#include <string>

#include "frame/posix/wildcard.h"

namespace {

using mbkit::win::posix::wildcard_match;

TEST(Wildcard, WindowsRules) {
    struct Row {
        const char *pattern;
        std::string name;
        bool match;
    };
    const Row rows[] = {
        {"*", "abc", true},
        {"*", ".", true},
        {"*.*", "abc", true},  // "*.*" is "*": names without a dot too
        {"*.*", "a.b", true},
        {"*.*", "..", true},
        {"*.txt", "a.txt", true},
        {"*.txt", "a.b.txt", true},
        {"*.txt", "A.TXT", true},  // ASCII case does not count
        {"*.txt", "a.txt.bak", false},
        {"*.txt", "txt", false},
        {"a*b", "ab", true},
        {"a*b", "axyb", true},
        {"a*b", "abx", false},
        {"x*.*", "x", true},
        {"abc.*", "abc", true},  // ".*" also matches the end of the name
        {"abc.*", "abc.def", true},
        {"abc.*", "abcd", false},
        {"a?", "ab", true},
        {"a?", "a", true},  // '?' matches nothing at the end
        {"a?", "abc", false},
        {"a?", "a.b", false},  // nor does it match a '.'
        {"???.txt", "ab.txt", true},
        {"???.txt", "abcd.txt", false},
        {"?", ".", true},
        {"?", "..", false},
        {"ABC", "abc", true},
        {"\xC3\x89", "\xC3\xA9", false},  // É and é: only ASCII folds
        {"\xC3\xA9*", "\xC3\xA9t\xC3\xA9", true},
        {"?.txt", "\xF0\x9F\x98\x80.txt", true},  // one character outside the BMP
        {"?", "\xFF", true},                      // a bad byte is one character
        {"??", "\xFF\xFE", true},
        {"?x", "\xFF\xFEx", false},
        {"\xEF\xBF\xBD", "\xFF", true},  // listed as U+FFFD
        {"a.b", "A.B", true},
        {"*a*a*a*a*a*b", std::string(200, 'a'), false},
        {"", "a", false},
    };
    for (const Row &r : rows)
        EXPECT_EQ(wildcard_match(r.pattern, r.name), r.match)
            << "pattern \"" << r.pattern << "\" name \"" << r.name << "\"";
}

}  // namespace
