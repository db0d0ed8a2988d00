// Test helpers of the multibyte string tests: the native codeset set for
// the lifetime of an object, an uninitialised native codeset, and strings in
// heap blocks of exactly their length plus the terminator.
#pragma once

#include <unicode/ucnv.h>
#include <unicode/ucol.h>

#include <cstring>
#include <memory>
#include <string>

#include "codeset/registry.h"
#include "frame/state.h"
#include "frame/winsvc.h"
#include "mbkit/codeset.h"

namespace mbkit::test {

// Saves the whole native codeset state and restores it on destruction.
class SavedNativeState {
  public:
    SavedNativeState()
        : native_(frame::g_native),
          multibyte_(codeset::g_table.multibyte),
          icu_default_(ucnv_getDefaultName()) {}
    ~SavedNativeState() {
        if (frame::g_native.collator != native_.collator) ucol_close(frame::g_native.collator);
        frame::g_native = native_;
        codeset::g_table.multibyte = multibyte_;
        ucnv_setDefaultName(icu_default_.c_str());
    }
    SavedNativeState(const SavedNativeState &) = delete;
    SavedNativeState &operator=(const SavedNativeState &) = delete;

  private:
    frame::NativeCodesetState native_;
    uint8_t multibyte_;
    std::string icu_default_;
};

// The native codeset set to id for the lifetime of the object.
class NativeCodeset {
  public:
    explicit NativeCodeset(int id) { mbsetcodeset(id); }

  private:
    SavedNativeState saved_;
};

// No native codeset chosen yet, with a user language of Japanese, so that
// the first guard that runs chooses Shift_JIS.
class UninitialisedNative {
  public:
    UninitialisedNative()
        : language_(&win::Services::GetUserDefaultLangID, [] { return LANGID{0x0411}; }) {
        frame::g_native.id = 0;
        frame::g_native.initialised = false;
        codeset::g_table.multibyte = 1;
    }
    bool initialised() const { return frame::g_native.initialised; }

  private:
    SavedNativeState saved_;
    win::ScopedService<LANGID (*)()> language_;
};

// A string in a heap block of exactly strlen + 1 bytes, so that ASan reports
// any read past the terminator.
class ExactString {
  public:
    explicit ExactString(const std::string &text)
        : len_(std::strlen(text.c_str())), buf_(new char[len_ + 1]) {
        std::memcpy(buf_.get(), text.c_str(), len_ + 1);
    }
    char *get() { return buf_.get(); }
    const char *get() const { return buf_.get(); }
    size_t size() const { return len_; }

  private:
    size_t len_;
    std::unique_ptr<char[]> buf_;
};

// Offset of p in s, or -1 for null.
inline long offset_in(const char *s, const char *p) {
    return p == nullptr ? -1 : p - s;
}

}  // namespace mbkit::test
