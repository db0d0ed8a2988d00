// Process-wide state of loading and unloading: utf8 mode, the critical
// sections created at load and the date-format table released at unload.
// The native codeset lives in the codeset core (codeset/native.h).
//
// None of these variables is locked: a process sets utf8 mode once, early,
// before it uses the library from several threads.
#pragma once

#include "mbkit/wintypes.h"

namespace mbkit::frame {

extern bool g_utf8_mode;

// The two critical sections created at load.
extern CRITICAL_SECTION g_catalog_lock;
extern CRITICAL_SECTION g_datefmt_lock;

// The date-format table, built once on first lookup and released at unload.
extern void *g_datefmt_table;

inline bool utf8_mode() {
    return g_utf8_mode;
}

// Load and unload steps, run by the module's attach/detach notifications.
void process_attach();
void process_detach();

}  // namespace mbkit::frame
