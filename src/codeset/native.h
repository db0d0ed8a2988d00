// The native codeset: its id, whether it was chosen, and the process
// collator, written only by mbsetcodeset and mbgetcodeset (native.cpp), and
// the lazy initialisation guard that every native-codeset entry point runs.
// The multibyte flag that goes with the id stays in the codeset table
// (registry.h), whose layout callers rely on.
//
// None of this is locked: a process sets its native codeset once, early,
// before it uses the library from several threads.
#pragma once

#include <unicode/ucol.h>

#include <cstdint>

#include "codeset/registry.h"
#include "mbkit/codeset.h"

namespace mbkit::codeset {

struct NativeCodesetState {
    int32_t id = 0;                 // the native codeset id
    bool initialised = false;       // set whenever mbsetcodeset accepts an id
    UCollator *collator = nullptr;  // the process collator, opened by first use only
};

extern NativeCodesetState g_native;

// Every entry point that works in the native codeset starts with this: the
// first one chooses the codeset from the user's language (mbgetcodeset).
inline void lazy_init_guard() {
    if (!g_native.initialised) (void)mbgetcodeset();
}

// The native codeset's descriptor, choosing the native codeset first when no
// one has chosen it yet.
inline const CodesetDescriptor &guarded_native() {
    lazy_init_guard();
    return native_descriptor();
}

}  // namespace mbkit::codeset
