// The seam: fakes installed with ScopedService are called by library code and
// the platform entry comes back when the fake goes out of scope.
#include <gtest/gtest.h>

#include "frame/winsvc.h"
#include "mbkit/codeset.h"
#include "support/fresh_process.h"

namespace {

using mbkit::win::ScopedService;
using mbkit::win::Services;

int g_langid_calls = 0;
LANGID fake_japanese_langid() {
    ++g_langid_calls;
    return 0x0411;
}
UINT fake_acp() {
    return 4242;
}

TEST(Seam, ScopedServiceReplacesAndRestoresOneEntry) {
    auto platform_acp = mbkit::win::platform_services().GetACP;
    ASSERT_EQ(mbkit::win::services().GetACP, platform_acp);
    {
        ScopedService<UINT (*)()> acp(&Services::GetACP, fake_acp);
        EXPECT_EQ(mbkit::win::GetACP(), 4242u);
        EXPECT_EQ(mbkit::win::services().GetUserDefaultLangID,
                  mbkit::win::platform_services().GetUserDefaultLangID);
    }
    EXPECT_EQ(mbkit::win::services().GetACP, platform_acp);
}

// First use asks the user's language exactly once; later native-codeset
// calls run only the one-byte guard.
TEST(Seam, FirstUseCallsTheLanguageServiceOnce) {
    mbkit::test::expect_in_fresh_process([] {
        mbkit::test::Failures f;
        ScopedService<LANGID (*)()> lang(&Services::GetUserDefaultLangID, fake_japanese_langid);
        f.expect_eq("calls before first use", g_langid_calls, 0);
        f.expect_eq("mbisleadbyte(0x82)", mbisleadbyte(0x82), 1);
        f.expect_eq("calls after first use", g_langid_calls, 1);
        f.expect_eq("mbgetcodeset", mbgetcodeset(), 5);
        f.expect_eq("mbmaxcharlen", mbmaxcharlen(), 2);
        f.expect_eq("calls after more calls", g_langid_calls, 1);
        return f.text();
    });
}

TEST(Seam, SetCodesetFirstNeverAsksTheLanguage) {
    mbkit::test::expect_in_fresh_process([] {
        mbkit::test::Failures f;
        ScopedService<LANGID (*)()> lang(&Services::GetUserDefaultLangID, fake_japanese_langid);
        f.expect_eq("mbsetcodeset(65)", mbsetcodeset(65), 0);
        f.expect_eq("mbgetcodeset", mbgetcodeset(), 65);
        f.expect_eq("mbisleadbyte(0xE3)", mbisleadbyte(0xE3), 1);
        f.expect_eq("language calls", g_langid_calls, 0);
        return f.text();
    });
}

}  // namespace
