// GetProfileString over the INI file at MBKIT_PROFILE: case-insensitive
// names, stripped quotes, defaults, name lists and the truncation rules.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "frame/posix/ini_file.h"
#include "frame/winsvc.h"
#include "support/failing_narrowing.h"
#include "support/scoped_env.h"
#include "support/test_modules.h"

namespace {

namespace win = mbkit::win;
using mbkit::test::ScopedEnv;
using mbkit::test::ScratchFolder;

// Reads a small INI text back through GetProfileStringA and GetProfileStringW and checks the
// returned text, the returned count and the bytes left alone. Before each test the fixture writes
// this text to a scratch folder and points MBKIT_PROFILE at it, so lookups depend on the
// environment as it is at the time of the call. Tests that need another file or code page override
// the variables with a scoped object of their own. The text mixes line ends, a byte order mark,
// uneven quotes and a repeated section on purpose, and the expected values below depend on its
// exact order.
constexpr const char *kProfile =
    "\xEF\xBB\xBF; a comment\n"
    "[intl]\r\n"
    "sLanguage = deu\r\n"
    "sCountry=\"Deutschland \"\n"
    "single='q'\n"
    "half=\"open\n"
    "empty=\n"
    "  [ Grüße ]  \n"
    "Schlüssel=Wert\n"
    "[INTL]\n"
    "later=ignored, the first section of a name answers\n"
    "no equals sign here\n";

class Profile : public ::testing::Test {
  protected:
    void SetUp() override { env_.set("MBKIT_PROFILE", folder_.write("win.ini", kProfile).c_str()); }

    // The buffer gets one byte more than the call is told about and is filled with '#', so a
    // result without its terminator shows up in the comparison. For a name list one extra byte is
    // returned: the count leaves out the final NUL, so a list of 14 bytes reports 13 and the last
    // NUL is compared too.
    static std::string get(const char *section, const char *key, const char *fallback,
                           DWORD size = 64, DWORD *result = nullptr) {
        std::string out(size + 1, '#');
        DWORD n = win::GetProfileStringA(section, key, fallback, out.data(), size);
        if (result) *result = n;
        return out.substr(0, n + ((section == nullptr || key == nullptr) ? 1 : 0));
    }

    // Members are destroyed in reverse order, so the environment objects go before the folder that
    // MBKIT_PROFILE points into.
    ScratchFolder folder_;
    ScopedEnv env_;
    ScopedEnv acp_{"MBKIT_ACP", "65001"};
};

TEST_F(Profile, ValuesByCaseInsensitiveNames) {
    struct Row {
        const char *section, *key, *fallback, *want;
    } rows[] = {
        {"intl", "sLanguage", "", "deu"},
        {"INTL", "SLANGUAGE", "", "deu"},
        {"intl", "sCountry", "", "Deutschland "},  // quotes stripped, the blank inside kept
        {"intl", "single", "", "q"},
        {"intl", "half", "", "\"open"},
        {"intl", "empty", "x", ""},
        {"grüße", "SCHLÜSSEL", "", "Wert"},  // full case folding, not only ASCII
        {"intl", "later", "fallback", "fallback"},
        {"intl", "missing", "fallback  ", "fallback"},  // the default loses its trailing blanks
        {"nosection", "k", nullptr, ""},
    };
    // A lone quote is kept, as in half, because only a matching pair is stripped. The key later
    // stands under the second [INTL] heading, so the lookup ends in the first section and gives
    // the fallback.
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.section) + "/" + r.key);
        EXPECT_EQ(get(r.section, r.key, r.fallback), r.want);
    }
}

TEST_F(Profile, WideFormAndMissingFile) {
    char16_t out[16];
    EXPECT_EQ(win::GetProfileStringW(u"Intl", u"slanguage", u"", out, 16), DWORD{3});
    EXPECT_EQ(std::u16string(out), u"deu");
    // This inner override hides the fixture's file until the end of the test; the same key that
    // gave deu now gives the default.
    ScopedEnv none("MBKIT_PROFILE", folder_.file("absent.ini").c_str());
    EXPECT_EQ(win::GetProfileStringW(u"intl", u"sLanguage", u"dflt", out, 16), DWORD{4});
    EXPECT_EQ(std::u16string(out), u"dflt");
}

TEST_F(Profile, TheDefaultFileUnderTheConfigFolder) {
    // Without MBKIT_PROFILE: $XDG_CONFIG_HOME/mbkit/win.ini, and only an
    // absolute XDG_CONFIG_HOME; else ~/.config/mbkit/win.ini.
    ScratchFolder config, home;
    std::filesystem::create_directories(config.file("mbkit"));
    config.write("mbkit/win.ini", "[intl]\nsLanguage=xdg\n");
    std::filesystem::create_directories(home.file(".config/mbkit"));
    home.write(".config/mbkit/win.ini", "[intl]\nsLanguage=home\n");
    // SetUp has set MBKIT_PROFILE, which would answer before the config folder; a null value
    // removes it.
    ScopedEnv env("MBKIT_PROFILE", nullptr);
    env.set("HOME", home.path().c_str());
    struct Row {
        const char *xdg, *want;
    } rows[] = {{config.path().c_str(), "xdg"}, {"relative/dir", "home"}, {nullptr, "home"}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.xdg ? r.xdg : "(unset)");
        env.set("XDG_CONFIG_HOME", r.xdg);
        EXPECT_EQ(get("intl", "sLanguage", "none"), r.want);
    }
    env.set("HOME", "/nonexistent-home").set("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(get("intl", "sLanguage", "none"), "none") << "a missing file gives the default";
}

// A value or name that cannot be put into the code page (memory runs out)
// fails the call: 0, ERROR_NOT_ENOUGH_MEMORY and the buffer untouched, never
// an empty value or a list of empty names.
TEST_F(Profile, ATextThatDoesNotConvertFailsTheCall) {
    ScopedEnv acp("MBKIT_ACP", "1252");
    mbkit::test::AnsiNarrowingFails fail;
    // The null key asks for the list of key names, so both the value path and the list path meet
    // the failing conversion.
    for (const char *key : {"sLanguage", static_cast<const char *>(nullptr)}) {
        char out[16];
        std::memset(out, '#', sizeof out);
        // Cleared so that an error left by an earlier call cannot satisfy the check.
        win::SetLastError(0);
        EXPECT_EQ(win::GetProfileStringA("intl", key, "", out, sizeof out), 0u);
        EXPECT_EQ(win::GetLastError(), DWORD{ERROR_NOT_ENOUGH_MEMORY});
        EXPECT_EQ(std::string(out, sizeof out), std::string(sizeof out, '#'));
    }
}

TEST_F(Profile, NameLists) {
    std::string sections("intl\0Grüße\0\0", 14);
    // The repeated [INTL] adds no second entry to the list. The explicit length 14 keeps the
    // embedded NULs: 5 bytes for intl, 8 for the UTF-8 Grüße, 1 to end the list.
    EXPECT_EQ(get(nullptr, nullptr, "ignored"), sections);
    std::string keys("sLanguage\0sCountry\0single\0half\0empty\0\0", 38);
    EXPECT_EQ(get("intl", nullptr, nullptr), keys);
    // An unknown section gives a count of 0 and an empty list; the one byte compared is its NUL.
    EXPECT_EQ(get("nosection", nullptr, nullptr), std::string("\0", 1));
}

TEST_F(Profile, TruncationRules) {
    DWORD n = 0;
    // A value: size - 1 characters and a NUL, result size - 1.
    std::string out(8, '#');
    n = win::GetProfileStringA("intl", "sCountry", "", out.data(), 5);
    EXPECT_EQ(n, DWORD{4});
    EXPECT_EQ(out.substr(0, 6), std::string("Deut\0#", 6));
    // A name list: size - 2 characters and two NULs, result size - 2.
    n = win::GetProfileStringA(nullptr, nullptr, nullptr, out.data(), 7);
    // The whole list needs 14 bytes. With 7, the bytes 0 to 4 hold intl and its NUL, 5 and 6 the
    // two closing NULs, and byte 7 keeps its '#'.
    EXPECT_EQ(n, DWORD{5});
    EXPECT_EQ(out.substr(0, 8), std::string("intl\0\0\0#", 8));
    char16_t wide[6];
    EXPECT_EQ(win::GetProfileStringW(u"intl", u"sCountry", u"", wide, 6), DWORD{5});
    EXPECT_EQ(std::u16string(wide), u"Deuts");
    EXPECT_EQ(win::GetProfileStringA("intl", "sLanguage", "", out.data(), 0), DWORD{0});
}

TEST(IniParser, AnyInputParses) {
    using namespace std::string_view_literals;
    // The sv literals carry their length, so the NUL bytes in the last text reach the parser
    // instead of ending it.
    for (std::string_view text : {""sv, "["sv, "]"sv, "="sv, "[a]=b"sv, "[a]\n=b\nk="sv,
                                  "\xff\xfe[\x80]\nk=\xc3"sv, "[s]\n\0\0=v\n"sv}) {
        auto ini = win::posix::parse_ini(text);
        // Lines such as =b have no name before the equals sign and must not become entries.
        for (const auto &section : ini.sections)
            for (const auto &entry : section.entries)
                EXPECT_FALSE(entry.first.empty());
    }
}

}  // namespace
