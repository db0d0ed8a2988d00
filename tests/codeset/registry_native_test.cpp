// The native codeset: first use from the user's language (in a fresh
// process), explicit setting, the remap table, the multibyte flag and ICU's
// default converter.
#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <string>

#include "codeset/native.h"
#include "codeset/registry.h"
#include "frame/winsvc.h"
#include "mbkit/codeset.h"
#include "support/fresh_process.h"
#include "support/guards.h"
#include "support/scoped_env.h"

namespace {

namespace codeset = mbkit::codeset;
using mbkit::codeset::g_table;
using mbkit::test::expect_in_fresh_process;
using mbkit::test::Failures;

// Needs a process in which nothing has used the codeset yet, because the first call fixes the
// choice. That call also opens the collator, and a later mbsetcodeset changes the id but keeps the
// same collator.
TEST(FirstUse, JapaneseUserGetsShiftJisAndTheProcessCollator) {
    expect_in_fresh_process([] {
        Failures f;
        mbkit::test::ScopedEnv env("MBKIT_LANGID", "0x0411");
        f.expect("uninitialised before", !codeset::g_native.initialised);
        f.expect_eq("mbgetcodeset", mbgetcodeset(), 5);
        f.expect("initialised after", codeset::g_native.initialised);
        UCollator *collator = codeset::g_native.collator;
        f.expect("collator opened", collator != nullptr);
        f.expect_eq("multibyte flag", g_table.multibyte, 1);
        f.expect_eq("mbgetcodeset again", mbgetcodeset(), 5);
        f.expect_eq("mbsetcodeset(65) returns the previous id", mbsetcodeset(65), 5);
        f.expect("no second collator", codeset::g_native.collator == collator);
        f.expect_eq("mbgetcodeset after set", mbgetcodeset(), 65);
        return f.text();
    });
}

// Here mbmaxcharlen is the first call, and it has to choose the Korean default, 11, and open the
// collator before it can answer 2.
TEST(FirstUse, AnyNativeEntryPointRunsTheGuard) {
    expect_in_fresh_process([] {
        Failures f;
        mbkit::test::ScopedEnv env("MBKIT_LANGID", "0x0412");
        f.expect_eq("mbmaxcharlen", mbmaxcharlen(), 2);
        f.expect_eq("native id", codeset::g_native.id, 11);
        f.expect("collator opened", codeset::g_native.collator != nullptr);
        return f.text();
    });
}

// An accepted id counts as first use: the previous id reads as 0, not the Japanese 5, and later
// calls find the codeset initialised and choose no default.
TEST(FirstUse, SetCodesetFirstComputesNoDefaultAndOpensNoCollator) {
    expect_in_fresh_process([] {
        Failures f;
        mbkit::test::ScopedEnv env("MBKIT_LANGID", "0x0411");
        f.expect_eq("mbsetcodeset(65) returns 0", mbsetcodeset(65), 0);
        f.expect("initialised", codeset::g_native.initialised);
        f.expect_eq("mbgetcodeset", mbgetcodeset(), 65);
        f.expect_eq("mbmaxcharlen", mbmaxcharlen(), 18);
        f.expect("no collator", codeset::g_native.collator == nullptr);
        return f.text();
    });
}

// A refused id must not use up the first use, or mbgetcodeset would return 0 here instead of 5.
TEST(FirstUse, RejectedIdLeavesTheCodesetUninitialised) {
    expect_in_fresh_process([] {
        Failures f;
        mbkit::test::ScopedEnv env("MBKIT_LANGID", "0x0411");
        f.expect_eq("mbsetcodeset(66)", mbsetcodeset(66), 0);
        f.expect_eq("mbsetcodeset(-1)", mbsetcodeset(-1), 0);
        f.expect("still uninitialised", !codeset::g_native.initialised);
        f.expect_eq("first use still chooses from the language", mbgetcodeset(), 5);
        return f.text();
    });
}

// The language table, Chinese sublanguages included: each row in a fresh
// process with a fake language service.
LANGID g_fake_langid = 0;
LANGID fake_langid() {
    return g_fake_langid;
}

// A LANGID keeps the primary language in its low ten bits and the sublanguage above them: 0x0C04
// is language 4, sublanguage 3, and 0xFC11 is language 0x11 (Japanese), sublanguage 63. Of the
// Chinese rows, sublanguages 1 and 3 give 9 and the others 7.
TEST(FirstUse, CodesetFromLanguage) {
    struct Row {
        LANGID langid;
        int want;
    };
    const Row rows[] = {
        {0x0411, 5},                // Japanese
        {0x0404, 9},                // Chinese, sublanguage 1 (Taiwan): Big5
        {0x0C04, 9},                // Chinese, sublanguage 3 (Hong Kong): Big5
        {0x0804, 7},                // Chinese, sublanguage 2 (PRC): GB2312
        {0x1004, 7},                // Chinese, sublanguage 4 (Singapore): GB2312
        {0x1404, 7},                // Chinese, sublanguage 5 (Macao): GB2312
        {0x0004, 7},                // Chinese, neutral
        {0x0412, 11},               // Korean
        {0x041E, 40},               // Thai
        {0x0409, 0},                // English
        {0x0419, 0},                // Russian: no language default beyond Western
        {0x0000, 0},  {0xFC11, 5},  // any sublanguage of Japanese
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.langid);
        // Set before the fresh process runs, since fake_langid takes no argument and reads the
        // row's value from this global.
        g_fake_langid = r.langid;
        expect_in_fresh_process([want = r.want] {
            Failures f;
            // The fake has to be in place before mbgetcodeset, whose first call asks for the
            // language and settles the codeset.
            mbkit::win::ScopedService<LANGID (*)()> lang(
                &mbkit::win::Services::GetUserDefaultLangID, fake_langid);
            f.expect_eq("mbgetcodeset", mbgetcodeset(), want);
            return f.text();
        });
    }
}

TEST(SetCodeset, RemapsThenAcceptsValidIds) {
    mbkit::test::NativeCodesetGuard guard;
    // The expected remapping, written out independently of the library. No target is itself
    // remapped, so one step gives the final id.
    auto remapped = [](int id) {
        switch (id) {
            case 1:
            case 2:
                return 0;
            case 12:
                return 11;
            case 14:
                return 23;
            case 16:
            case 22:
            case 33:
                return 29;
            case 17:
                return 24;
            case 18:
                return 28;
            case 19:
                return 25;
            case 20:
                return 27;
            case 21:
                return 26;
            case 31:
                return 40;
            default:
                return id;
        }
    };
    ASSERT_EQ(mbsetcodeset(0), mbgetcodeset());
    int current = 0;
    for (int id = 0; id < 66; ++id) {
        // The returned previous id is the remapped one: setting 13 right after 12 returns 11, not
        // 12.
        EXPECT_EQ(mbsetcodeset(id), current) << id;
        current = remapped(id);
        EXPECT_EQ(mbgetcodeset(), current) << id;
    }
    EXPECT_EQ(current, 65);
}

TEST(SetCodeset, OutOfRangeChangesNothing) {
    mbkit::test::NativeCodesetGuard guard;
    // 13 is neither zero nor remapped, so a refused id that returns 13 is plainly reporting the
    // current codeset and not a bare 0. The list includes 66, the first id past the valid range,
    // and both ends of int.
    mbsetcodeset(13);
    for (int id : {66, -1, 67, 255, 1000, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(mbsetcodeset(id), 13) << id;
        EXPECT_EQ(mbgetcodeset(), 13) << id;
    }
    // A valid id still works after the refusals: 14 returns the untouched 13 and is stored as 23.
    EXPECT_EQ(mbsetcodeset(14), 13);
    EXPECT_EQ(mbgetcodeset(), 23);
    EXPECT_EQ(mbsetcodeset(34), 23);
    EXPECT_EQ(mbgetcodeset(), 34);
}

// Where ICU's default converter is fixed to UTF-8 (U_CHARSET_IS_UTF8, the
// Linux builds) setting it has no visible effect; elsewhere the table shows
// that only UTF-8 sets it and nothing sets it back.
TEST(SetCodeset, MultibyteFlagAndDefaultConverter) {
    mbkit::test::NativeCodesetGuard guard;
#if U_CHARSET_IS_UTF8
    const char *before = "UTF-8";
#else
    const char *before = "ISO-8859-1";
#endif
    // The default converter name belongs to the whole process, so it is put to a known value
    // before the rows run.
    ucnv_setDefaultName(before);
    ASSERT_STREQ(ucnv_getDefaultName(), before);
    struct Row {
        int id;
        uint8_t multibyte;
        const char *default_converter;
    };
    // The rows depend on their order. The flag follows each id, but the converter name carries
    // over: 0 expects the starting name before 65 has been set and "UTF-8" afterwards.
    const Row rows[] = {
        {5, 1, before},  // only UTF-8 touches the default converter
        {0, 0, before},   {65, 1, "UTF-8"}, {0, 0, "UTF-8"},  // not changed back
        {4, 1, "UTF-8"},  {3, 0, "UTF-8"},                    // ISO-2022-JP: maximum length 0
        {64, 0, "UTF-8"}, {23, 0, "UTF-8"}, {10, 1, "UTF-8"},
    };
    for (const Row &r : rows) {
        mbsetcodeset(r.id);
        EXPECT_EQ(g_table.multibyte, r.multibyte) << r.id;
        EXPECT_STREQ(ucnv_getDefaultName(), r.default_converter) << r.id;
    }
    // After all these changes of codeset the separators still have to be the comma and the point.
    EXPECT_EQ(g_table.group_separator, ',');
    EXPECT_EQ(g_table.decimal_separator, '.');
}

}  // namespace
