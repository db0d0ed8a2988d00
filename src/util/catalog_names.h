// The catalog module names tried by catload, in order, and the language
// code they are built from.
#pragma once

#include <string>
#include <vector>

namespace mbkit::util {

// The user's language code: "sLanguage" of section "intl" in the profile
// (at most 14 characters). Only letters, digits, '_' and '-' make a code;
// any other value counts as no setting (""), so a value cannot turn a module
// name into a path.
std::string catalog_language();

// The family prefix: "kv" for exactly "kvsystem.cat", "qz" for any other name.
const char *catalog_prefix(const char *name);

// The module names to try for prefix and language, in utf8 mode or not:
// Pcatalog_CODE_W_win64.dll (utf8 mode), Pcatalog_CODE_win64.dll (CODE "eng"
// for "enu"), Pcatalog_XX_W.dll (utf8 mode), Pcatalog_XX.dll (XX the first
// two characters of the setting, "ZH" for "chs"), Pcatalog_eng.dll.
std::vector<std::string> catalog_module_names(const char *prefix, const std::string &language,
                                              bool utf8);

}  // namespace mbkit::util
