// Guards that set process-wide state for one scan test and restore it.
#pragma once

#include <unicode/locid.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fmtio/scan_engine.h"
#include "fmtio/scan_source.h"
#include "frame/state.h"
#include "mbkit/mode.h"
#include "support/guards.h"

namespace mbkit::test::scan {

using LocaleGuard = mbkit::test::DefaultLocaleGuard;
using mbkit::test::Utf8ModeGuard;

// Scans text and reports how many bytes the scan consumed (what a stream
// would have left behind is everything after that).
inline int scan_consumed(const char *text, int32_t *consumed, const char *format, ...) {
    fmtio::XStringForwardCharacterIterator source(text, std::strlen(text));
    va_list ap;
    va_start(ap, format);
    int count = fmtio::fmt_scan(source, format, ap);
    va_end(ap);
    *consumed = source.getPosition();
    return count;
}

}  // namespace mbkit::test::scan
