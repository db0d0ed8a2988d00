// The critical-section and TLS wrappers pass straight through, in any utf8 mode.
#include <gtest/gtest.h>

#include "mbkit/mbkit.h"
#include "support/recording_services.h"

namespace {

using mbkit::test::RecordingServices;
using mbkit::test::word_of;
using mbkit::test::words;

TEST(ThreadWrappers, CriticalSectionsPassThrough) {
    RecordingServices recorder;
    CRITICAL_SECTION cs;
    osInitializeCriticalSection(&cs);
    osEnterCriticalSection(&cs);
    osLeaveCriticalSection(&cs);
    osDeleteCriticalSection(&cs);
    const char *names[] = {"InitializeCriticalSection", "EnterCriticalSection",
                           "LeaveCriticalSection", "DeleteCriticalSection"};
    ASSERT_EQ(recorder.calls().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(recorder.calls()[i].name, names[i]);
        EXPECT_EQ(recorder.calls()[i].args, words(&cs));
    }
    osEnterCriticalSection(nullptr);  // ignored, not a crash
    EXPECT_EQ(recorder.calls().size(), 4u);
}

TEST(ThreadWrappers, SlotsPassThroughAndTheIndexIsStoredThroughOut) {
    RecordingServices recorder;
    MBKIT_SCRIPT(recorder, TlsAlloc, []() -> DWORD { return 17; });
    int out = 0;
    EXPECT_EQ(osTlsAlloc(&out), 17);
    EXPECT_EQ(out, 17);
    EXPECT_EQ(osTlsAlloc(nullptr), 17);  // nothing stored, the result as usual
    int value = 0;
    recorder.set_default_result(1);
    EXPECT_EQ(osTlsSetValue(17, &value), 1);
    EXPECT_EQ(recorder.only("TlsSetValue").args, words(17, &value));
    EXPECT_EQ(word_of(osTlsGetValue(17)), 1u);
    EXPECT_EQ(osTlsFree(17), 1);
    EXPECT_EQ(recorder.only("TlsFree").args, words(17));
}

TEST(ThreadWrappers, AFullTableIsStoredAndReturnedAsAllBitsSet) {
    RecordingServices recorder;
    MBKIT_SCRIPT(recorder, TlsAlloc, []() -> DWORD { return TLS_OUT_OF_INDEXES; });
    int out = 0;
    EXPECT_EQ(osTlsAlloc(&out), -1);
    EXPECT_EQ(out, -1);
}

}  // namespace
