#ifndef MBKIT_MBKIT_HPP
#define MBKIT_MBKIT_HPP

/* mbkit: a header-only C++17 layer over the C interface. Conversions into a
   std::string that grows as needed, codeset ids as an enum, and the
   boundary-safe primitives over std::string_view (no terminator needed).

     std::string utf8 = mbkit::convert(sjis_text, mbkit::Codeset::ShiftJis,
                                       mbkit::Codeset::Utf8);

   Errors are exceptions here (this layer is compiled into the caller):
   mbkit::conversion_error for input that is not text of the source codeset,
   std::bad_alloc when memory runs out. */

#include <climits>
#include <cstddef>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "mbkit/codeset.h"
#include "mbkit/convert.h"
#include "mbkit/mbstring.h"

namespace mbkit {

// The codeset ids of the registry that stand for a codeset of their own.
enum class Codeset : int {
    Windows1252 = MBKIT_CS_WINDOWS_1252,
    Iso88591 = MBKIT_CS_ISO_8859_1,
    Iso885915 = MBKIT_CS_ISO_8859_15,
    Iso2022Jp = MBKIT_CS_ISO_2022_JP,
    EucJp = MBKIT_CS_EUC_JP,
    ShiftJis = MBKIT_CS_SHIFT_JIS,
    JapaneseUndecided = MBKIT_CS_JAPANESE_UNDECIDED,
    Gb2312 = MBKIT_CS_GB2312,
    EucCn = MBKIT_CS_EUC_CN,
    Big5 = MBKIT_CS_BIG5,
    EucTw = MBKIT_CS_EUC_TW,
    KoreanUnified = MBKIT_CS_KOREAN_UNIFIED,
    KoreanCombined = MBKIT_CS_KOREAN_COMBINED,
    EucKr = MBKIT_CS_EUC_KR,
    Iso88592 = MBKIT_CS_ISO_8859_2,
    Iso88593 = MBKIT_CS_ISO_8859_3,
    Iso88594 = MBKIT_CS_ISO_8859_4,
    Iso88595 = MBKIT_CS_ISO_8859_5,
    Iso88596 = MBKIT_CS_ISO_8859_6,
    Iso88597 = MBKIT_CS_ISO_8859_7,
    Iso88598 = MBKIT_CS_ISO_8859_8,
    Iso88599 = MBKIT_CS_ISO_8859_9,
    Iso885910 = MBKIT_CS_ISO_8859_10,
    Windows1250 = MBKIT_CS_WINDOWS_1250,
    Windows1251 = MBKIT_CS_WINDOWS_1251,
    Windows1253 = MBKIT_CS_WINDOWS_1253,
    Windows1254 = MBKIT_CS_WINDOWS_1254,
    Windows1255 = MBKIT_CS_WINDOWS_1255,
    Windows1256 = MBKIT_CS_WINDOWS_1256,
    Windows1257 = MBKIT_CS_WINDOWS_1257,
    Windows1258 = MBKIT_CS_WINDOWS_1258,
    Iso885911 = MBKIT_CS_ISO_8859_11,
    Iso885913 = MBKIT_CS_ISO_8859_13,
    Iso885914 = MBKIT_CS_ISO_8859_14,
    Windows874 = MBKIT_CS_WINDOWS_874,
    Iso2022Cn = MBKIT_CS_ISO_2022_CN,
    Iso2022Kr = MBKIT_CS_ISO_2022_KR,
    Utf16 = MBKIT_CS_UTF16,
    Utf8 = MBKIT_CS_UTF8,
};

// Input that mbkit::convert cannot convert: a byte sequence that is not a
// character of the source (or is cut off by the end), or a pair of codesets
// the engine does not take (an id outside the registry, UTF-16).
class conversion_error : public std::runtime_error {
  public:
    conversion_error(const char *what, std::size_t offset, int status)
        : std::runtime_error(what), offset_(offset), status_(status) {}
    // Offset in the input of the sequence that stopped the conversion.
    std::size_t offset() const noexcept { return offset_; }
    // The MBKIT_CONVERT_* status.
    int status() const noexcept { return status_; }

  private:
    std::size_t offset_;
    int status_;
};

// Converts all of text (NULs included) from one codeset to another through
// the library's engine (mbkit_convert); the result grows as needed, so no
// output is lost to a fixed buffer size. Characters without a form in the
// target become its substitution character, as in mbconvert.
inline std::string convert(std::string_view text, Codeset from, Codeset to) {
    std::string out;
    std::size_t room = text.size() + text.size() / 2 + 16;
    std::size_t pos = 0;
    for (;;) {
        std::size_t start = out.size();
        out.resize(start + room);
        mbkit_convert_result r{};
        int status = mbkit_convert(text.data() + pos, text.size() - pos, static_cast<int>(from),
                                   &out[start], room, static_cast<int>(to),
                                   &r);
        out.resize(start + r.written);
        pos += r.read;
        switch (status) {
            case MBKIT_CONVERT_OK:
                return out;
            case MBKIT_CONVERT_OUTPUT_FULL:
                room = room * 2;  // the next piece gets a larger buffer
                break;
            case MBKIT_CONVERT_INVALID:
                throw conversion_error("mbkit::convert: invalid input", pos, status);
            case MBKIT_CONVERT_INCOMPLETE:
                throw conversion_error("mbkit::convert: input ends inside a character", pos,
                                       status);
            case MBKIT_CONVERT_NO_MEMORY:
                throw std::bad_alloc();
            default:
                throw conversion_error("mbkit::convert: codesets the engine does not convert",
                                       0, status);
        }
    }
}

namespace detail {

inline int clamp_length(std::size_t n) {
    return n > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(n);
}

}  // namespace detail

// The longest prefix of s, at most max_bytes long, that holds only whole
// characters of the codeset: the part a boundary-safe copy into max_bytes
// keeps. It ends in front of a NUL or an invalid or cut character.
inline std::string_view whole_prefix(std::string_view s, std::size_t max_bytes, Codeset cs) {
    std::size_t n = max_bytes < s.size() ? max_bytes : s.size();
    int kept = mbwholelen_cs(s.data(), detail::clamp_length(n), static_cast<int>(cs));
    return s.substr(0, kept > 0 ? static_cast<std::size_t>(kept) : 0);
}

// The same in the native codeset (mbgetcodeset).
inline std::string_view whole_prefix(std::string_view s, std::size_t max_bytes) {
    std::size_t n = max_bytes < s.size() ? max_bytes : s.size();
    int kept = mbwholelen(s.data(), detail::clamp_length(n));
    return s.substr(0, kept > 0 ? static_cast<std::size_t>(kept) : 0);
}

// The longest whole-character prefix of s read as UTF-8, whatever the
// native codeset.
inline std::string_view utf8_whole_prefix(std::string_view s, std::size_t max_bytes) {
    std::size_t n = max_bytes < s.size() ? max_bytes : s.size();
    unsigned int bound = n > UINT_MAX ? UINT_MAX : static_cast<unsigned int>(n);
    int kept = mbutf8wholelen(s.data(), bound);
    return s.substr(0, kept > 0 ? static_cast<std::size_t>(kept) : 0);
}

// Whether all of s is valid text of the codeset; bad_offset, when given,
// receives where validity ends (s.size() for valid text).
inline bool is_valid(std::string_view s, Codeset cs, std::size_t *bad_offset = nullptr) {
    std::size_t nul = s.find('\0');
    std::string copy(s.substr(0, nul));  // the C routine reads to a terminator
    int bad = detail::clamp_length(copy.size());
    bool ok = mbisvalid_cs(copy.c_str(), &bad, static_cast<int>(cs));
    std::size_t end = ok ? (nul == std::string_view::npos ? s.size() : nul)
                         : static_cast<std::size_t>(bad < 0 ? 0 : bad);
    if (bad_offset != nullptr) *bad_offset = end;
    return ok && end == s.size();
}

// The number of characters of s in the native codeset (up to a NUL or an
// invalid character).
inline std::size_t char_count(std::string_view s) {
    std::string copy(s);
    int n = mbcharcount(copy.c_str());
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

}  // namespace mbkit

#endif /* MBKIT_MBKIT_HPP */
