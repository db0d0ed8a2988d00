// The message catalog under allocation failure. A successful load lasts for
// the process, so the load runs in a fresh one: each failed load frees what
// it allocated and leaves the catalog unloaded (a later call loads it);
// messages read from the loaded catalog give the text, the default or null.
#include <gtest/gtest.h>

#include <string>

#include "alloc/failing_allocator.h"
#include "mbkit/catalog.h"
#include "mbkit/companions.h"
#include "mbkit/mode.h"
#include "mbkit/osbridge.h"
#include "support/fresh_process.h"
#include "support/scoped_env.h"
#include "support/test_modules.h"

namespace {

namespace alloc = mbkit::test::alloc;

TEST(AllocationFailure, CatalogLoadAndMessages) {
    MBKIT_REQUIRE_TEST_MODULES();
    mbkit::test::expect_in_fresh_process([] {
        mbkit::test::Failures f;
        mbkit::test::ScratchFolder folder;
        // French only, so that a load that lost the language finds nothing.
        folder.copy_module("catalog64.dll", "qzcatalog_fra_W_win64.dll");
        mbkit::test::ScopedEnv env("MBKIT_MODULE_PATH", folder.path().c_str());
        env.set("MBKIT_PROFILE", folder.write("win.ini", "[intl]\nsLanguage=fra\n").c_str())
            .set("MBKIT_LANGID", "0x409")
            .set("MBKIT_ACP", "65001");
        u8setmode(1);
        // A load that finds no module (in an empty folder) and a module
        // loaded and freed fill the caches that last for the process (the
        // profile, code-page converters, the handle table) first.
        {
            mbkit::test::ScratchFolder empty;
            mbkit::test::ScopedEnv nowhere("MBKIT_MODULE_PATH", empty.path().c_str());
            f.expect_eq("no module found", catload("server.cat"), -1);
            HMODULE module = u8LoadLibraryEx(mbkit::test::test_module("messages64.dll").c_str(),
                                             nullptr, LOAD_LIBRARY_AS_DATAFILE);
            f.expect("a module loaded", module != nullptr);
            mbkit_FreeLibrary(module);
        }
        long loads = 0;
        for (long n = 1; n < 100000; ++n, ++loads) {
            const long before = alloc::live_blocks();
            alloc::fail_nth(n);
            const int rc = catload("server.cat");
            alloc::disarm();
            if (rc == 0) break;
            f.expect_eq("a failed load", rc, -1);
            f.expect("only when an allocation failed", alloc::failed());
            if (alloc::live_blocks() != before)
                f.expect_eq(
                    ("blocks left by a failed load, allocation " + std::to_string(n)).c_str(),
                    alloc::live_blocks(), before);
        }
        f.expect("the load allocates", loads > 0);
        for (long n = 1; n < 100000; ++n) {
            const long before = alloc::live_blocks();
            alloc::fail_nth(n);
            char *text = catgetmessage(nullptr, 1, 5, "dflt");
            alloc::disarm();
            const bool failed = alloc::failed();
            const std::string got = text != nullptr ? text : "(null)";
            mbkit_LocalFree(text);
            if (got != "NineChars") {
                f.expect("another text only when an allocation failed", failed);
                f.expect("the default or null", got == "dflt" || got == "(null)");
            }
            f.expect_eq("blocks left by a message", alloc::live_blocks(), before);
            if (!failed) break;
        }
        return f.text();
    });
}

}  // namespace
