// Language, locale and ANSI code page of the POSIX process.
//
// Settings (read on every call): MBKIT_LANGID, MBKIT_SYSTEM_LANGID, MBKIT_LCID,
// MBKIT_ACP. Without them the identifiers come from the POSIX locale through
// ICU's LCID table, and the code page from the locale's codeset part or its
// language.
#include <unicode/uloc.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

namespace {

constexpr LCID kDefaultLcid = 0x0409;  // English (United States)

std::string lower(std::string_view s) {
    std::string out(s);
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "ja_JP.UTF-8@euro" -> language part "ja_JP" and codeset part "utf-8".
struct LocaleParts {
    std::string name;
    std::string codeset;
};

LocaleParts split_locale(const std::string &full) {
    LocaleParts parts;
    std::string_view s(full);
    if (auto at = s.find('@'); at != std::string_view::npos) s = s.substr(0, at);
    if (auto dot = s.find('.'); dot != std::string_view::npos) {
        parts.codeset = lower(s.substr(dot + 1));
        s = s.substr(0, dot);
    }
    parts.name = std::string(s);
    return parts;
}

LCID lcid_from_posix_locale() {
    LocaleParts parts = split_locale(posix_locale_name());
    if (parts.name.empty() || parts.name == "C" || parts.name == "POSIX") return kDefaultLcid;
    LCID lcid = uloc_getLCID(parts.name.c_str());
    return lcid != 0 ? lcid : kDefaultLcid;
}

LCID lcid_setting(const char *name) {
    if (auto v = env_number(name)) return static_cast<LCID>(*v);
    return lcid_from_posix_locale();
}

// The Windows ANSI code page that carries the repertoire of ISO 8859-n.
UINT windows_page_for_iso8859(int part) {
    switch (part) {
        case 2:
            return 1250;
        case 5:
            return 1251;
        case 6:
            return 1256;
        case 7:
            return 1253;
        case 8:
            return 1255;
        case 9:
            return 1254;
        case 4:
        case 13:
            return 1257;
        case 11:
            return 874;
        default:
            return 1252;
    }
}

UINT page_from_codeset(const std::string &cs) {
    std::string c;
    for (char ch : cs)
        if (ch != '-' && ch != '_') c += ch;
    if (c == "utf8") return 65001;
    if (c == "sjis" || c == "shiftjis" || c == "cp932" || c == "windows31j") return 932;
    if (c == "euckr" || c == "cp949" || c == "uhc") return 949;
    if (c == "gbk" || c == "gb2312" || c == "cp936" || c == "euccn" || c == "gb18030") return 936;
    if (c == "big5" || c == "cp950" || c == "big5hkscs") return 950;
    if (c.rfind("iso8859", 0) == 0) return windows_page_for_iso8859(std::atoi(c.c_str() + 7));
    if (c.rfind("cp125", 0) == 0 && c.size() == 6)
        return static_cast<UINT>(std::atoi(c.c_str() + 2));
    if (c == "tis620" || c == "cp874") return 874;
    if (c == "koi8r" || c == "koi8u") return 1251;
    return 0;
}

}  // namespace

// The Windows ANSI code page of a language (primary language identifier).
UINT page_from_language(LANGID langid) {
    switch (PRIMARYLANGID(langid)) {
        case 0x04: {  // Chinese: Taiwan, Hong Kong and Macao use Big5
            unsigned sub = SUBLANGID(langid);
            return (sub == 1 || sub == 3 || sub == 5) ? 950 : 936;
        }
        case 0x11:
            return 932;  // Japanese
        case 0x12:
            return 949;  // Korean
        case 0x1e:
            return 874;  // Thai
        case 0x05:
        case 0x0e:
        case 0x15:
        case 0x18:
        case 0x1b:
        case 0x1c:
        case 0x24:
            return 1250;  // Czech, Hungarian, Polish, Romanian, Slovak, Albanian, Slovenian
        case 0x02:
        case 0x19:
        case 0x22:
        case 0x23:
        case 0x2f:
            return 1251;  // Bulgarian, Russian, Ukrainian, Belarusian, Macedonian
        case 0x08:
            return 1253;  // Greek
        case 0x1f:
            return 1254;  // Turkish
        case 0x0d:
            return 1255;  // Hebrew
        case 0x01:
        case 0x29:
        case 0x20:
            return 1256;  // Arabic, Farsi, Urdu
        case 0x25:
        case 0x26:
        case 0x27:
            return 1257;  // Estonian, Latvian, Lithuanian
        case 0x2a:
            return 1258;  // Vietnamese
        default:
            return 1252;
    }
}

std::optional<unsigned long> env_number(const char *name) {
    const char *v = std::getenv(name);
    // Only digits (after an optional 0x): strtoul alone would also accept
    // leading blanks and a sign, and read "-1" as the largest value.
    if (v == nullptr || !std::isdigit(static_cast<unsigned char>(*v))) return std::nullopt;
    int base = 10;
    if (v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
        base = 16;
        v += 2;
        if (!std::isxdigit(static_cast<unsigned char>(*v))) return std::nullopt;
    }
    char *end = nullptr;
    errno = 0;
    unsigned long n = std::strtoul(v, &end, base);
    if (errno != 0 || end == v || *end != '\0') return std::nullopt;
    return n;
}

std::string posix_locale_name() {
    for (const char *var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char *v = std::getenv(var);
        if (v != nullptr && *v != '\0') return v;
    }
    return "";
}

LANGID GetUserDefaultLangID() {
    if (auto v = env_number("MBKIT_LANGID")) return static_cast<LANGID>(*v);
    return static_cast<LANGID>(lcid_from_posix_locale() & 0xFFFF);
}

LANGID GetSystemDefaultLangID() {
    if (auto v = env_number("MBKIT_SYSTEM_LANGID")) return static_cast<LANGID>(*v);
    return static_cast<LANGID>(lcid_from_posix_locale() & 0xFFFF);
}

LCID GetUserDefaultLCID() {
    return lcid_setting("MBKIT_LCID");
}

UINT GetACP() {
    if (auto v = env_number("MBKIT_ACP")) return static_cast<UINT>(*v);
    if (UINT page = page_from_codeset(split_locale(posix_locale_name()).codeset)) return page;
    return page_from_language(GetUserDefaultLangID());
}

}  // namespace mbkit::win::posix
