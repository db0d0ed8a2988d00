// Saves the native codeset state (id, initialised flag, collator, multibyte
// flag) and ICU's default converter name, and restores them on destruction,
// so tests that change the native codeset leave the process as they found it.
#pragma once

#include <unicode/ucnv.h>

#include <string>

#include "codeset/registry.h"
#include "frame/state.h"

namespace mbkit::test {

class NativeCodesetGuard {
  public:
    NativeCodesetGuard()
        : native_(frame::g_native),
          multibyte_(codeset::g_table.multibyte),
          default_converter_(ucnv_getDefaultName()) {}
    NativeCodesetGuard(const NativeCodesetGuard &) = delete;
    NativeCodesetGuard &operator=(const NativeCodesetGuard &) = delete;
    ~NativeCodesetGuard() {
        frame::g_native = native_;
        codeset::g_table.multibyte = multibyte_;
        ucnv_setDefaultName(default_converter_.c_str());
    }

  private:
    frame::NativeCodesetState native_;
    uint8_t multibyte_;
    std::string default_converter_;
};

}  // namespace mbkit::test
