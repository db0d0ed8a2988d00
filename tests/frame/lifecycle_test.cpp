// Load and unload: the locks created at load, what unload releases, and the
// utf8 mode switch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "codeset/native.h"
#include "frame/state.h"
#include "frame/winsvc.h"
#include "mbkit/mode.h"
#include "support/fresh_process.h"

namespace {

namespace codeset = mbkit::codeset;
namespace frame = mbkit::frame;
namespace win = mbkit::win;
using win::ScopedService;
using win::Services;

// The fakes are plain function pointers and cannot carry state, so the calls they see are kept
// here in order. A test clears both lists before the step it looks at.
std::vector<LPCRITICAL_SECTION> g_initialised, g_deleted;
void record_initialise(LPCRITICAL_SECTION cs) {
    g_initialised.push_back(cs);
}
void record_delete(LPCRITICAL_SECTION cs) {
    g_deleted.push_back(cs);
}

// The attach and detach steps run with fakes, so the real locks created when
// this program was loaded stay as they are.
TEST(Lifecycle, AttachCreatesBothLocksDetachDeletesOnlyTheCatalogLock) {
    ScopedService<void (*)(LPCRITICAL_SECTION)> init(&Services::InitializeCriticalSection,
                                                     record_initialise);
    ScopedService<void (*)(LPCRITICAL_SECTION)> del(&Services::DeleteCriticalSection,
                                                    record_delete);
    g_initialised.clear();
    g_deleted.clear();
    frame::process_attach();
    // Comparing vectors checks the order as well as the addresses: the catalog lock must come
    // first, then the date-format lock, with no third call.
    EXPECT_EQ(g_initialised,
              (std::vector<LPCRITICAL_SECTION>{&frame::g_catalog_lock, &frame::g_datefmt_lock}));
    EXPECT_TRUE(g_deleted.empty());

    // Detach sets this pointer to null, so the program's own value is put aside first and goes
    // back at the end; otherwise it would be lost to later tests.
    void *saved_table = frame::g_datefmt_table;
    frame::g_datefmt_table = std::malloc(64);
    g_initialised.clear();
    frame::process_detach();
    // This list was last cleared before the attach, so a single entry means that the attach and
    // the first detach together deleted one lock.
    EXPECT_EQ(g_deleted, std::vector<LPCRITICAL_SECTION>{&frame::g_catalog_lock});
    EXPECT_TRUE(g_initialised.empty());
    EXPECT_EQ(frame::g_datefmt_table, nullptr);  // released (ASan would report a leak otherwise)
    frame::process_detach();                     // no table built: nothing to release
    EXPECT_EQ(frame::g_datefmt_table, nullptr);
    frame::g_datefmt_table = saved_table;
}

// The locks created at load work without any further set-up.
TEST(Lifecycle, LocksCreatedAtLoadExcludeOtherThreads) {
    // Each lock is tried alone, with 4 threads of 10000 rounds, so the total must be 40000.
    for (LPCRITICAL_SECTION cs : {&frame::g_catalog_lock, &frame::g_datefmt_lock}) {
        long counter = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&] {
                for (int i = 0; i < 10000; ++i) {
                    win::EnterCriticalSection(cs);
                    // The counter is a plain long with nothing but the lock around it. If two
                    // threads got in together, both could read the same value and one increment
                    // would be lost.
                    ++counter;
                    win::LeaveCriticalSection(cs);
                }
            });
        }
        for (auto &t : threads)
            t.join();
        EXPECT_EQ(counter, 40000);
    }
}

TEST(Lifecycle, LoadLeavesEverythingElseForFirstUse) {
    // Tests that ran earlier in this program may have changed the mode or initialised the native
    // codeset, so what loading alone leaves behind can only be seen in a new process.
    mbkit::test::expect_in_fresh_process([] {
        mbkit::test::Failures f;
        f.expect("utf8 mode off", !frame::utf8_mode());
        f.expect("native codeset not initialised", !codeset::g_native.initialised);
        f.expect_eq("native codeset id", codeset::g_native.id, 0);
        f.expect("no collator", codeset::g_native.collator == nullptr);
        f.expect("no date-format table", frame::g_datefmt_table == nullptr);
        return f.text();
    });
}

TEST(Utf8Mode, FollowsEachSettingAndTouchesNothingElse) {
    mbkit::test::expect_in_fresh_process([] {
        mbkit::test::Failures f;
        // Both 2 and 0x80 have the lowest bit clear, so testing that bit alone would fail here:
        // any of these nonzero values must switch the mode on. The 0 in between shows that the
        // last call counts.
        u8setmode(2);
        f.expect("on after 2", frame::utf8_mode());
        u8setmode(1);
        f.expect("on after 1", frame::utf8_mode());
        u8setmode(0);
        f.expect("off after 0", !frame::utf8_mode());
        u8setmode(0x80);
        f.expect("on after 0x80", frame::utf8_mode());
        f.expect("native codeset still uninitialised", !codeset::g_native.initialised);
        f.expect("no collator", codeset::g_native.collator == nullptr);
        return f.text();
    });
}

}  // namespace
