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

namespace mbkit::test::scan {

// Sets ICU's default locale; restores the previous one.
class LocaleGuard {
  public:
    explicit LocaleGuard(const char *name) : saved_(icu::Locale::getDefault()) { set(name); }
    ~LocaleGuard() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(saved_, status);
    }
    LocaleGuard(const LocaleGuard &) = delete;
    LocaleGuard &operator=(const LocaleGuard &) = delete;

    static void set(const char *name) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(name), status);
    }

  private:
    icu::Locale saved_;
};

// Sets utf8 mode; restores the previous setting.
class Utf8ModeGuard {
  public:
    explicit Utf8ModeGuard(bool on) : saved_(frame::utf8_mode()) { u8setmode(on ? 1 : 0); }
    ~Utf8ModeGuard() { u8setmode(saved_ ? 1 : 0); }
    Utf8ModeGuard(const Utf8ModeGuard &) = delete;
    Utf8ModeGuard &operator=(const Utf8ModeGuard &) = delete;

  private:
    bool saved_;
};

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
