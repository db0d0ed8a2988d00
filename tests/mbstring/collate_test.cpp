// Collating comparison: the runtime's strcoll outside UTF-8; in UTF-8 the
// process collator when the lazy initialisation opened one, else a collator
// of ICU's default locale for each call.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "codeset/native.h"
#include "frame/winsvc.h"
#include "mbkit/mbstring.h"
#include "mbstring/compare_fixture.h"

namespace {

using namespace mbkit::test::cmp;
using mbkit::codeset::g_native;

// "ä" sorts with "a" in English and after "z" in Swedish.
const char kAUmlaut[] = "\xC3\xA4";

struct CollateRow {
    std::string a, b;
    int expected;
};

// Under ICU's root/English order.
const std::vector<CollateRow> kEnglishRows = {
    {"a", "B", -1},  // letters before case: unlike strcmp
    {"abc", "abd", -1},
    {kAUmlaut, "z", -1},
    {"e\xCC\x81", "\xC3\xA9", 0},  // decomposed and precomposed é are canonically equal
    {"\xE6\x97\xA5", "\xE6\x97\xA5", 0},
    {"ab\xE3", "ab", 1},  // an ill-formed tail collates as U+FFFD
    {"", "", 0},
};

TEST(Mbstrcoll, Utf8WithoutProcessCollatorUsesTheDefaultLocale) {
    DefaultLocale locale("en_US");
    NativeCodeset native(kUtf8);
    g_native.collator = nullptr;
    for (const auto &r : kEnglishRows) {
        HeapString a(r.a), b(r.b);
        EXPECT_EQ(mbstrcoll(a.get(), b.get()), r.expected) << hex(r.a) << " vs " << hex(r.b);
        EXPECT_EQ(mbstrcollfresh(a.get(), b.get()), r.expected) << hex(r.a) << " vs " << hex(r.b);
    }
    // Each call opens its own collator, so a new default locale applies at once.
    DefaultLocale swedish("sv_SE");
    EXPECT_EQ(mbstrcoll(kAUmlaut, "z"), 1);
    EXPECT_EQ(mbstrcollfresh(kAUmlaut, "z"), 1);
}

TEST(Mbstrcoll, OtherCodesetsUseTheRuntime) {
    for (int id : {kWestern, kShiftJis, kEucJp, kBig5}) {
        NativeCodeset native(id);
        for (const auto &r : std::vector<CollateRow>{
                 {"a", "b", 0}, {"b", "a", 0}, {"x", "x", 0}, {"\x82\xA0", "\x82\xA2", 0}}) {
            EXPECT_EQ(mbstrcoll(r.a.c_str(), r.b.c_str()), std::strcoll(r.a.c_str(), r.b.c_str()));
            EXPECT_EQ(mbstrcollfresh(r.a.c_str(), r.b.c_str()),
                      std::strcoll(r.a.c_str(), r.b.c_str()));
        }
    }
}

TEST(Mbstrcoll, NullGivesZero) {
    NativeCodeset native(kUtf8);
    EXPECT_EQ(mbstrcoll(nullptr, "a"), 0);
    EXPECT_EQ(mbstrcollfresh("a", nullptr), 0);
}

LANGID swedish_user() {
    return 0x041D;
}

// The first native-codeset call chooses the codeset and opens the process
// collator for the default locale of that moment; it keeps that locale's
// order after the default changes, while mbstrcollfresh follows the change.
TEST(Mbstrcoll, FirstUseOpensTheProcessCollator) {
    DefaultLocale locale("sv_SE");
    NativeStateGuard state;
    g_native = {};
    mbkit::win::ScopedService<LANGID (*)()> user(&mbkit::win::Services::GetUserDefaultLangID,
                                                 swedish_user);
    EXPECT_EQ(mbgetcodeset(), kWestern);
    ASSERT_NE(g_native.collator, nullptr);
    mbsetcodeset(kUtf8);
    ASSERT_NE(g_native.collator, nullptr);  // setting the codeset later keeps it

    DefaultLocale::set("en_US");
    EXPECT_EQ(mbstrcoll(kAUmlaut, "z"), 1);        // Swedish order, from first use
    EXPECT_EQ(mbstrcollfresh(kAUmlaut, "z"), -1);  // English order, opened now
}

TEST(Mbstrcoll, FirstUseThroughMbstrcoll) {
    DefaultLocale locale("en_US");
    NativeStateGuard state;
    g_native = {};
    mbkit::win::ScopedService<LANGID (*)()> user(&mbkit::win::Services::GetUserDefaultLangID,
                                                 swedish_user);
    EXPECT_EQ(mbstrcoll("a", "a"), 0);  // native codeset 0: the runtime's strcoll
    EXPECT_TRUE(g_native.initialised);
    EXPECT_NE(g_native.collator, nullptr);
}

TEST(Mbstrcoll, SettingTheCodesetFirstLeavesNoProcessCollator) {
    DefaultLocale locale("sv_SE");
    NativeStateGuard state;
    g_native = {};
    mbsetcodeset(kUtf8);
    EXPECT_EQ(mbstrcoll(kAUmlaut, "z"), 1);
    EXPECT_EQ(g_native.collator, nullptr);
    DefaultLocale::set("en_US");
    EXPECT_EQ(mbstrcoll(kAUmlaut, "z"), -1);
    EXPECT_EQ(g_native.collator, nullptr);
}

}  // namespace
