// Process-wide state shared by the whole library, and the lazy
// initialisation guard of the native codeset.
//
// None of these variables is locked: a process sets utf8 mode and its native
// codeset once, early, before it uses the library from several threads.
#pragma once

#include <unicode/ucol.h>

#include <cstdint>

#include "mbkit/codeset.h"
#include "mbkit/wintypes.h"

namespace mbkit::frame {

struct NativeCodesetState {
    int32_t id = 0;                 // the native codeset id
    bool initialised = false;       // set whenever mbsetcodeset accepts an id
    UCollator *collator = nullptr;  // the process collator, opened by first use only
};

extern NativeCodesetState g_native;
extern bool g_utf8_mode;

// The two critical sections created at load.
extern CRITICAL_SECTION g_catalog_lock;
extern CRITICAL_SECTION g_datefmt_lock;

// The date-format table, built once on first lookup and released at unload.
extern void *g_datefmt_table;

inline bool utf8_mode() {
    return g_utf8_mode;
}

// Every entry point that works in the native codeset starts with this: the
// first one chooses the codeset from the user's language (mbgetcodeset).
inline void lazy_init_guard() {
    if (!g_native.initialised) (void)mbgetcodeset();
}

// Load and unload steps, run by the module's attach/detach notifications.
void process_attach();
void process_detach();

}  // namespace mbkit::frame
