// Helpers of the comparison, case and collation tests: the native codeset
// state set for one test and restored after it, the ICU default locale
// likewise, and strings copied into heap blocks of their exact size so that
// AddressSanitizer reports any read or write behind the terminator.
#pragma once

#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include <cstring>
#include <memory>
#include <string>

#include "codeset/registry.h"
#include "frame/state.h"
#include "mbkit/codeset.h"

namespace mbkit::test::cmp {

// Saves the native codeset state (id, initialised flag, process collator,
// multibyte flag) and puts it back; a collator opened meanwhile is closed.
class NativeStateGuard {
  public:
    NativeStateGuard() : saved_(frame::g_native), multibyte_(codeset::g_table.multibyte) {}
    ~NativeStateGuard() {
        if (frame::g_native.collator != saved_.collator) ucol_close(frame::g_native.collator);
        frame::g_native = saved_;
        codeset::g_table.multibyte = multibyte_;
    }
    NativeStateGuard(const NativeStateGuard &) = delete;
    NativeStateGuard &operator=(const NativeStateGuard &) = delete;

  private:
    frame::NativeCodesetState saved_;
    uint8_t multibyte_;
};

// The native codeset set to id for the lifetime of the object.
class NativeCodeset : NativeStateGuard {
  public:
    explicit NativeCodeset(int id) { mbsetcodeset(id); }
};

// ICU's default locale set to name for the lifetime of the object.
class DefaultLocale {
  public:
    explicit DefaultLocale(const char *name) : saved_(uloc_getDefault()) { set(name); }
    ~DefaultLocale() { set(saved_.c_str()); }
    static void set(const char *name) {
        UErrorCode status = U_ZERO_ERROR;
        uloc_setDefault(name, &status);
    }
    DefaultLocale(const DefaultLocale &) = delete;
    DefaultLocale &operator=(const DefaultLocale &) = delete;

  private:
    std::string saved_;
};

// A NUL-terminated copy in a heap block of exactly its size.
class HeapString {
  public:
    explicit HeapString(const std::string &s) : size_(s.size() + 1), p_(new char[size_]) {
        std::memcpy(p_.get(), s.c_str(), size_);
    }
    char *get() { return p_.get(); }
    std::string str() const { return std::string(p_.get()); }

  private:
    std::size_t size_;
    std::unique_ptr<char[]> p_;
};

// Bytes as hex escapes, for failure messages.
inline std::string hex(const std::string &s) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

inline int sign(int v) {
    return (v > 0) - (v < 0);
}

constexpr int kWestern = 0, kEucJp = 4, kShiftJis = 5, kBig5 = 9, kUtf8 = 65;

}  // namespace mbkit::test::cmp
