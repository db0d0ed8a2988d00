// RAII guards for the process-wide settings the print and number-parsing
// tests depend on: utf8 mode, the native codeset and ICU's default locale.
#pragma once

#include <unicode/locid.h>

#include "codeset/registry.h"
#include "frame/state.h"
#include "mbkit/codeset.h"
#include "mbkit/mode.h"

namespace mbkit::test {

class Utf8ModeGuard {
  public:
    explicit Utf8ModeGuard(bool on) { u8setmode(on ? 1 : 0); }
    ~Utf8ModeGuard() { u8setmode(saved_ ? 1 : 0); }
    Utf8ModeGuard(const Utf8ModeGuard &) = delete;
    Utf8ModeGuard &operator=(const Utf8ModeGuard &) = delete;

  private:
    bool saved_ = frame::g_utf8_mode;
};

class NativeCodesetGuard {
  public:
    explicit NativeCodesetGuard(int id) { mbsetcodeset(id); }
    ~NativeCodesetGuard() {
        frame::g_native = saved_;
        codeset::g_table.multibyte = saved_multibyte_;
    }
    NativeCodesetGuard(const NativeCodesetGuard &) = delete;
    NativeCodesetGuard &operator=(const NativeCodesetGuard &) = delete;

  private:
    frame::NativeCodesetState saved_ = frame::g_native;
    uint8_t saved_multibyte_ = codeset::g_table.multibyte;
};

class DefaultLocaleGuard {
  public:
    explicit DefaultLocaleGuard(const char *name) { set(icu::Locale(name)); }
    ~DefaultLocaleGuard() { set(saved_); }
    DefaultLocaleGuard(const DefaultLocaleGuard &) = delete;
    DefaultLocaleGuard &operator=(const DefaultLocaleGuard &) = delete;

    static void set(const icu::Locale &locale) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(locale, status);
    }

  private:
    icu::Locale saved_ = icu::Locale::getDefault();
};

// The settings of most print tests: utf8 mode on, UTF-8 native, English.
struct Utf8English {
    Utf8ModeGuard mode{true};
    NativeCodesetGuard native{codeset::kUtf8Id};
    DefaultLocaleGuard locale{"en_US"};
};

}  // namespace mbkit::test
