// Process state that tests change, set for the lifetime of an object and
// put back on destruction, so a test leaves the process as it found it when
// the whole program runs in one process.
#pragma once

#include <unicode/locid.h>
#include <unicode/ucnv.h>
#include <unicode/ucol.h>

#include <string>

#include "codeset/native.h"
#include "codeset/registry.h"
#include "frame/state.h"
#include "mbkit/codeset.h"
#include "mbkit/mode.h"

namespace mbkit::test {

// Saves the native codeset state (id, initialised flag, process collator,
// multibyte flag) and ICU's default converter name; a collator opened
// meanwhile is closed when the state is put back.
class NativeCodesetGuard {
  public:
    NativeCodesetGuard()
        : native_(codeset::g_native),
          multibyte_(codeset::g_table.multibyte),
          default_converter_(ucnv_getDefaultName()) {}
    ~NativeCodesetGuard() {
        if (codeset::g_native.collator != native_.collator) ucol_close(codeset::g_native.collator);
        codeset::g_native = native_;
        codeset::g_table.multibyte = multibyte_;
        ucnv_setDefaultName(default_converter_.c_str());
    }
    NativeCodesetGuard(const NativeCodesetGuard &) = delete;
    NativeCodesetGuard &operator=(const NativeCodesetGuard &) = delete;

  private:
    codeset::NativeCodesetState native_;
    uint8_t multibyte_;
    std::string default_converter_;
};

// The native codeset set to id (through mbsetcodeset) while the object lives.
class NativeCodeset : NativeCodesetGuard {
  public:
    explicit NativeCodeset(int id) { mbsetcodeset(id); }
};

// utf8 mode set while the object lives.
class Utf8ModeGuard {
  public:
    explicit Utf8ModeGuard(bool on) : saved_(frame::utf8_mode()) { u8setmode(on ? 1 : 0); }
    ~Utf8ModeGuard() { u8setmode(saved_ ? 1 : 0); }
    Utf8ModeGuard(const Utf8ModeGuard &) = delete;
    Utf8ModeGuard &operator=(const Utf8ModeGuard &) = delete;

  private:
    bool saved_;
};

// ICU's default locale set to name while the object lives.
class DefaultLocaleGuard {
  public:
    explicit DefaultLocaleGuard(const char *name) : saved_(icu::Locale::getDefault()) { set(name); }
    ~DefaultLocaleGuard() { set(saved_); }
    DefaultLocaleGuard(const DefaultLocaleGuard &) = delete;
    DefaultLocaleGuard &operator=(const DefaultLocaleGuard &) = delete;

    static void set(const icu::Locale &locale) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(locale, status);
    }
    static void set(const char *name) { set(icu::Locale(name)); }

  private:
    icu::Locale saved_;
};

}  // namespace mbkit::test
