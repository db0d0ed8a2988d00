// Language identifiers and the ANSI code page of the POSIX layer, from the
// MBKIT_ settings and from the POSIX locale.
#include <gtest/gtest.h>

#include <optional>

#include "frame/posix/posix_layer.h"
#include "frame/winsvc.h"
#include "support/scoped_env.h"

namespace {

using mbkit::test::ScopedEnv;
namespace posix = mbkit::win::posix;

// Clears every setting the services read, so each case starts from nothing.
struct CleanEnv : ScopedEnv {
    // A null value unsets the variable. Tests declare this object before their own ScopedEnv, so
    // the clearing happens first and the case's settings are destroyed first at the end of the
    // scope.
    CleanEnv() {
        for (const char *v : {"MBKIT_LANGID", "MBKIT_SYSTEM_LANGID", "MBKIT_LCID", "MBKIT_ACP",
                              "LC_ALL", "LC_CTYPE", "LANG"})
            set(v, nullptr);
    }
};

TEST(EnvNumber, ParsesHexAndDecimalAndRejectsTheRest) {
    struct Row {
        const char *value;
        std::optional<unsigned long> want;
    };
    // The 0x prefix works in either case. Signs and leading spaces are refused even though strtoul
    // would take them, a prefix needs at least one digit, trailing characters spoil the number,
    // and a value too large is refused rather than clamped.
    const Row rows[] = {
        {"0x0411", 0x411},     {"0X1f", 0x1F},
        {"1041", 1041},        {"0", 0},
        {"", std::nullopt},    {"0x", std::nullopt},
        {"abc", std::nullopt}, {"12z", std::nullopt},
        {"-1", std::nullopt},  {" 12", std::nullopt},
        {"+12", std::nullopt}, {"0x-1", std::nullopt},
        {"0xg", std::nullopt}, {"99999999999999999999999", std::nullopt},
    };
    for (const Row &r : rows) {
        ScopedEnv env("MBKIT_TEST_NUMBER", r.value);
        EXPECT_EQ(posix::env_number("MBKIT_TEST_NUMBER"), r.want) << "'" << r.value << "'";
    }
    // An unset variable gives the same empty result as an empty string or malformed text.
    ScopedEnv unset("MBKIT_TEST_NUMBER", nullptr);
    EXPECT_EQ(posix::env_number("MBKIT_TEST_NUMBER"), std::nullopt);
}

TEST(LanguageIds, SettingsWinOverTheLocale) {
    // Must come before env: built the other way round, the constructor would clear the settings
    // the case depends on.
    CleanEnv clean;
    ScopedEnv env;
    // LANG alone would give 0x0407, so an answer taken from the locale would show. The two
    // language settings also differ, 0x0411 against 1042 (0x0412), which shows if one function
    // reads the other's variable.
    env.set("LANG", "de_DE.UTF-8").set("MBKIT_LANGID", "0x0411").set("MBKIT_SYSTEM_LANGID", "1042");
    env.set("MBKIT_LCID", "0x0804");
    EXPECT_EQ(mbkit::win::GetUserDefaultLangID(), 0x0411);
    EXPECT_EQ(mbkit::win::GetSystemDefaultLangID(), 1042);
    EXPECT_EQ(mbkit::win::GetUserDefaultLCID(), 0x0804u);
}

TEST(LanguageIds, FromThePosixLocale) {
    struct Row {
        const char *lc_all;
        const char *lang;
        LANGID want;
    };
    // LC_ALL beats LANG: ko_KR.EUC-KR over de_DE gives 0x0412. The codeset and the @euro modifier
    // do not affect the language. C, POSIX, an unknown locale such as xx_YY and no locale at all
    // fall back to 0x0409.
    const Row rows[] = {
        {nullptr, "ja_JP.UTF-8", 0x0411}, {"ko_KR.EUC-KR", "de_DE", 0x0412},
        {nullptr, "zh_TW.Big5", 0x0404},  {nullptr, "de_DE.ISO-8859-1@euro", 0x0407},
        {nullptr, "C", 0x0409},           {nullptr, "POSIX", 0x0409},
        {nullptr, nullptr, 0x0409},       {nullptr, "xx_YY", 0x0409},
    };
    for (const Row &r : rows) {
        CleanEnv clean;
        ScopedEnv env;
        env.set("LC_ALL", r.lc_all).set("LANG", r.lang);
        EXPECT_EQ(mbkit::win::GetUserDefaultLangID(), r.want) << (r.lang ? r.lang : "(unset)");
        EXPECT_EQ(mbkit::win::GetSystemDefaultLangID(), r.want);
        // The low 16 bits of an LCID are the language identifier; the bits above carry the sort
        // order and are left out of the comparison.
        EXPECT_EQ(mbkit::win::GetUserDefaultLCID() & 0xFFFF, r.want);
    }
}

TEST(Acp, FromSettingLocaleCodesetOrLanguage) {
    struct Row {
        const char *acp;
        const char *lang;
        const char *langid;
        UINT want;
    };
    // The sources are tried in order: MBKIT_ACP, the codeset part of the locale, then the
    // language. 0x3A4 is 932 and wins over the UTF-8 locale. In en_US.utf8 with language 0x0411
    // the codeset gives 65001, not 932. With LANG set to C there is no codeset part, so
    // MBKIT_LANGID decides: 0x0404 gives 950 and 0x0804 gives 936.
    const Row rows[] = {
        {"0x3A4", "en_US.UTF-8", nullptr, 932},  // the setting wins
        {"1250", nullptr, nullptr, 1250},
        {nullptr, "en_US.UTF-8", nullptr, 65001},  // the locale's codeset part
        {nullptr, "ja_JP.SJIS", nullptr, 932},
        {nullptr, "ja_JP.CP932", nullptr, 932},
        {nullptr, "ko_KR.EUC-KR", nullptr, 949},
        {nullptr, "zh_CN.GB2312", nullptr, 936},
        {nullptr, "zh_CN.gbk", nullptr, 936},
        {nullptr, "zh_TW.Big5", nullptr, 950},
        {nullptr, "de_DE.ISO-8859-1", nullptr, 1252},
        {nullptr, "pl_PL.ISO-8859-2", nullptr, 1250},
        {nullptr, "ru_RU.ISO-8859-5", nullptr, 1251},
        {nullptr, "ru_RU.KOI8-R", nullptr, 1251},
        {nullptr, "th_TH.TIS-620", nullptr, 874},
        {nullptr, "en_US.utf8", "0x0411", 65001},  // codeset part before the language
        {nullptr, "ru_RU", nullptr, 1251},         // the language's ANSI page
        {nullptr, "ja_JP.eucJP", nullptr, 932},
        {nullptr, "C", "0x0404", 950},  // Chinese, Taiwan
        {nullptr, "C", "0x0804", 936},  // Chinese, PRC
        {nullptr, "C", "0x041E", 874},
        {nullptr, "C", "0x0419", 1251},
        {nullptr, "C", nullptr, 1252},
        {nullptr, nullptr, nullptr, 1252},
    };
    for (const Row &r : rows) {
        CleanEnv clean;
        ScopedEnv env;
        // Columns holding null leave that variable unset, so a row exercises only the sources it
        // names.
        env.set("MBKIT_ACP", r.acp).set("LANG", r.lang).set("MBKIT_LANGID", r.langid);
        EXPECT_EQ(mbkit::win::GetACP(), r.want)
            << (r.acp ? r.acp : "-") << " " << (r.lang ? r.lang : "-") << " "
            << (r.langid ? r.langid : "-");
    }
}

}  // namespace
