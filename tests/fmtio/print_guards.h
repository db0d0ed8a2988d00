// RAII guards for the process-wide settings the print and number-parsing
// tests depend on: utf8 mode, the native codeset and ICU's default locale.
#pragma once

#include <unicode/locid.h>

#include "codeset/registry.h"
#include "frame/state.h"
#include "mbkit/codeset.h"
#include "mbkit/mode.h"
#include "support/guards.h"

namespace mbkit::test {

// The settings of most print tests: utf8 mode on, UTF-8 native, English.
struct Utf8English {
    Utf8ModeGuard mode{true};
    NativeCodeset native{codeset::kUtf8Id};
    DefaultLocaleGuard locale{"en_US"};
};

}  // namespace mbkit::test
