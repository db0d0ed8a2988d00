// ICU and glibc iconv as oracles for the legacy conversion tests, and the
// small helpers those tests share.
#pragma once

#include <iconv.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/utf8.h>

#include <cstddef>
#include <optional>
#include <string>

#include "codeset/legacy_cjk.h"

namespace mbkit::test {

// One ICU converter that decodes strictly: a byte sequence ICU does not map
// (or maps only through its substitution) gives no result.
class IcuDecoder {
  public:
    // The stop callback turns an unmapped or malformed sequence into an error status, which
    // decode() reports as no result; ICU's default would write a substitution character and
    // succeed. If opening fails, cnv_ stays null and ok() is false.
    explicit IcuDecoder(const char *name) {
        UErrorCode status = U_ZERO_ERROR;
        cnv_ = ucnv_open(name, &status);
        if (U_FAILURE(status)) cnv_ = nullptr;
        if (cnv_ != nullptr)
            ucnv_setToUCallBack(cnv_, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    }
    ~IcuDecoder() {
        if (cnv_ != nullptr) ucnv_close(cnv_);
    }
    IcuDecoder(const IcuDecoder &) = delete;
    IcuDecoder &operator=(const IcuDecoder &) = delete;

    bool ok() const { return cnv_ != nullptr; }
    const char *name() const {
        UErrorCode status = U_ZERO_ERROR;
        return cnv_ != nullptr ? ucnv_getName(cnv_, &status) : "";
    }

    // Call only when ok() holds, since cnv_ is used unchecked.
    std::optional<std::u16string> decode(const std::string &bytes) {
        char16_t buf[64];
        UErrorCode status = U_ZERO_ERROR;
        ucnv_resetToUnicode(cnv_);
        const int32_t n = ucnv_toUChars(cnv_, reinterpret_cast<UChar *>(buf), 64, bytes.data(),
                                        static_cast<int32_t>(bytes.size()), &status);
        // Exactly 64 UTF-16 units fill buf with no room for the terminator, which ICU reports as a
        // warning, not a failure; so at most 63 units are returned.
        if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING) return std::nullopt;
        return std::u16string(buf, static_cast<std::size_t>(n));
    }

  private:
    UConverter *cnv_ = nullptr;
};

// glibc iconv between two codesets; no result when iconv rejects the input.
class Iconv {
  public:
    // iconv_open takes the target codeset first, and signals failure with -1 rather than null.
    Iconv(const char *to, const char *from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok()) iconv_close(cd_);
    }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    std::optional<std::string> convert(const std::string &in) {
        // Back to the initial state: a rejected input returns below before the flush and could
        // leave state behind.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string src = in;
        char out[64];
        char *ip = src.data(), *op = out;
        std::size_t il = src.size(), ol = sizeof out;
        // -1 covers invalid input, a sequence cut off at the end, and output beyond 64 bytes.
        if (iconv(cd_, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1)) return std::nullopt;
        // A null input flushes pending output and any closing shift sequence into out.
        if (iconv(cd_, nullptr, nullptr, &op, &ol) == static_cast<std::size_t>(-1))
            return std::nullopt;
        return std::string(out, static_cast<std::size_t>(op - out));
    }

  private:
    iconv_t cd_;
};

// A sized legacy routine on a short text, into a buffer of 32 bytes.
using Sized = mbkit::legacy::Converted (*)(const char *, char *, std::size_t);

inline std::string conv(Sized routine, const std::string &src) {
    char out[32];
    const std::size_t n = routine(src.c_str(), out, sizeof out).written;
    return std::string(out, n);
}

// The UTF-8 form of code point c (surrogates included, as three bytes).
inline std::string utf8_of(UChar32 c) {
    char buf[U8_MAX_LENGTH];
    int32_t n = 0;
    U8_APPEND_UNSAFE(buf, n, c);
    return std::string(buf, static_cast<std::size_t>(n));
}

// The loop variable is unsigned so that bytes from 80 up give valid digit indexes: A4 40 becomes
// "A4 40".
inline std::string hex(const std::string &bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (unsigned char b : bytes) {
        if (!s.empty()) s += ' ';
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

inline std::string hex16(const std::optional<std::u16string> &text) {
    if (!text) return "(none)";
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (char16_t u : *text) {
        if (!s.empty()) s += ' ';
        s += "U+";
        // Four digits from the top nibble down: 0x3042 gives U+3042. A surrogate pair prints as
        // two units.
        for (int shift = 12; shift >= 0; shift -= 4)
            s += digits[(u >> shift) & 15];
    }
    return s;
}

}  // namespace mbkit::test
