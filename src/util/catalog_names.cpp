// Names of catalog modules.
#include "util/catalog_names.h"

#include <cstring>

#include "frame/winsvc.h"
#include "mbkit/mbstring.h"

namespace mbkit::util {

namespace {

constexpr DWORD kLanguageBuffer = 15;

bool is_code_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

}  // namespace

// The code becomes part of a module file name, so one character outside letters, digits, "_" and
// "-", such as a dot or backslash, discards the whole value.
std::string catalog_language() {
    char value[kLanguageBuffer] = {};
    win::GetProfileStringA("intl", "sLanguage", "", value, kLanguageBuffer);
    value[kLanguageBuffer - 1] = '\0';
    std::string code = value;
    for (char c : code)
        if (!is_code_character(c)) return {};
    return code;
}

// The match is exact, case included, and name must not be null; catload checks that first.
const char *catalog_prefix(const char *name) {
    return std::strcmp(name, "kvsystem.cat") == 0 ? "kv" : "qz";
}

// Order matters: load_catalog_module keeps the first name that loads. For "qz", "DEU" and utf8
// false: qzcatalog_DEU_win64.dll, qzcatalog_DE.dll, qzcatalog_eng.dll.
std::vector<std::string> catalog_module_names(const char *prefix, const std::string &language,
                                              bool utf8) {
    std::string code = mbstricmp(language.c_str(), "enu") == 0 ? "eng" : language;
    std::string base = std::string(prefix) + "catalog_" + code;
    // Plain cutting would turn "CHS" into "CH". An empty language is fine here: substr(0, 2)
    // yields an empty string.
    std::string two = mbstricmp(language.c_str(), "CHS") == 0 ? "ZH" : language.substr(0, 2);
    std::string short_base = std::string(prefix) + "catalog_" + two;
    std::vector<std::string> names;
    if (utf8) names.push_back(base + "_W_win64.dll");
    names.push_back(base + "_win64.dll");
    if (utf8) names.push_back(short_base + "_W.dll");
    names.push_back(short_base + ".dll");
    names.push_back(std::string(prefix) + "catalog_eng.dll");
    return names;
}

}  // namespace mbkit::util
