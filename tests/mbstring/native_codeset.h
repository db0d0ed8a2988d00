// Test helpers of the multibyte string tests: the native codeset set for
// the lifetime of an object, an uninitialised native codeset, and strings in
// heap blocks of exactly their length plus the terminator.
#pragma once

#include <unicode/ucnv.h>
#include <unicode/ucol.h>

#include <cstring>
#include <memory>
#include <string>

#include "codeset/native.h"
#include "codeset/registry.h"
#include "frame/winsvc.h"
#include "mbkit/codeset.h"
#include "support/exact_buffer.h"
#include "support/guards.h"

namespace mbkit::test {

// No native codeset chosen yet, with a user language of Japanese, so that
// the first guard that runs chooses Shift_JIS.
class UninitialisedNative {
  public:
    UninitialisedNative()
        : language_(&win::Services::GetUserDefaultLangID, [] { return LANGID{0x0411}; }) {
        codeset::g_native.id = 0;
        codeset::g_native.initialised = false;
        codeset::g_table.multibyte = 1;
    }
    bool initialised() const { return codeset::g_native.initialised; }

  private:
    NativeCodesetGuard saved_;
    win::ScopedService<LANGID (*)()> language_;
};

// Offset of p in s, or -1 for null.
inline long offset_in(const char *s, const char *p) {
    return p == nullptr ? -1 : p - s;
}

}  // namespace mbkit::test
