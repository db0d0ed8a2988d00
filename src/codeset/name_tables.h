// The fixed name tables of the codesets: converter-style names, MIME charset
// names, the ordered tests that recognise free-form names, the alias table,
// the ANSI code pages and the system language index.
//
// Every table that is searched in order is written in that order; the first
// matching row wins, and several names depend on it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codeset/registry.h"

namespace mbkit::codeset::names {

// ---- converter-style names, one per id ("" for an id without a name) ----

struct IdName {
    int id;
    const char *name;
};

inline constexpr IdName kConverterNameRows[] = {
    {0, "windows-1252"},  {3, "JIS"},           {4, "EUC-JP"},        {5, "Shift_JIS"},
    {7, "GB2312"},        {8, "EUC_C"},         {9, "Big5"},          {10, "EUC_H"},
    {11, "EUC-KR"},       {12, "KSC_5601_92"},  {13, "EUC-KR"},       {14, "ISO-8859-2"},
    {15, "ISO-8859-3"},   {16, "ISO-8859-4"},   {17, "ISO-8859-5"},   {18, "ISO-8859-6"},
    {19, "ISO-8859-7"},   {20, "ISO-8859-8"},   {21, "ISO-8859-9"},   {22, "ISO-8859-10"},
    {23, "windows-1250"}, {24, "windows-1251"}, {25, "windows-1253"}, {26, "windows-1254"},
    {27, "windows-1255"}, {28, "windows-1256"}, {29, "windows-1257"}, {30, "windows-1258"},
    {31, "ISO-8859-11"},  {40, "windows-874"},  {64, "UTF-16"},       {65, "UTF-8"},
};

// Room the callers of mbcodesetname provide.
inline constexpr std::size_t kConverterNameRoom = 13;

// ---- MIME charset names (id to name), tested in this order ----

inline constexpr IdName kMimeCharsetRows[] = {
    {0, "iso-8859-1"},   {65, "UTF-8"},       {3, "iso-2022-jp"},  {7, "iso-2022-cn"},
    {9, "iso-2022-cn"},  {12, "iso-2022-kr"}, {11, "iso-2022-kr"}, {23, "cp-1250"},
    {24, "cp-1251"},     {25, "cp-1253"},     {26, "cp-1254"},     {27, "cp-1255"},
    {28, "cp-1256"},     {29, "cp-1257"},     {30, "cp-1258"},     {40, "cp-874"},
    {14, "iso-8859-2"},  {15, "iso-8859-3"},  {16, "iso-8859-4"},  {17, "iso-8859-5"},
    {18, "iso-8859-6"},  {19, "iso-8859-7"},  {20, "iso-8859-8"},  {21, "iso-8859-9"},
    {22, "iso-8859-10"}, {31, "iso-8859-11"},
};
inline constexpr const char *kMimeCharsetDefault = "iso-8859-1";

// ---- MIME charset names (name to id), exact but ignoring ASCII case ----

struct NameId {
    const char *name;
    int id;
};

inline constexpr NameId kMimeNameRows[] = {
    {"us-ascii", 0},        {"iso-2022-jp", 3},     {"iso-2022-cn", 7},  {"iso-2022-cn-gb", 7},
    {"iso-2022-cn-ext", 7}, {"iso-2022-cn-bg5", 9}, {"iso-2022-kr", 12}, {"cp-1250", 23},
    {"cp-1251", 24},        {"cp-1253", 25},        {"cp-1254", 26},     {"cp-1255", 27},
    {"cp-1256", 28},        {"cp-1257", 29},        {"cp-1258", 30},     {"cp-874", 40},
    {"iso-8859-2", 14},     {"iso-8859-3", 15},     {"iso-8859-4", 16},  {"iso-8859-5", 17},
    {"iso-8859-6", 18},     {"iso-8859-7", 19},     {"iso-8859-8", 20},  {"iso-8859-9", 21},
    {"iso-8859-10", 22},    {"iso-8859-11", 31},
};

// ---- free-form names: substring tests, after the UTF-8 name test ----

enum class Case : uint8_t { kExact, kIgnore };

struct NameRule {
    const char *pattern;
    Case match;
    int id;
};

// Alternatives of one test are consecutive rows with the same id; the order
// decides: ISO-8859-15 is 0 (by "8859-1"), EUC-CN is 4 (by "EUC"), Shift-JIS
// with a hyphen is 3 (by "JIS"), EUC-KR is 13 (by "EUC-K" before "EUC").
// ISO-2022-JP, which holds no "JIS", is named by "2022-JP".
inline constexpr NameRule kNameRules[] = {
    {"UTF_16", Case::kIgnore, 64},      {"UTF-16", Case::kIgnore, 64},
    {"8859-10", Case::kExact, 22},      {"8859_10", Case::kExact, 22},
    {"8859-11", Case::kExact, 31},      {"8859_11", Case::kExact, 31},
    {"WESTERN", Case::kIgnore, 0},      {"1252", Case::kExact, 0},
    {"8859-1", Case::kExact, 0},        {"8859_1", Case::kExact, 0},
    {"EUC_H", Case::kIgnore, 10},       {"EUC_TW", Case::kIgnore, 10},
    {"EUC_C", Case::kIgnore, 8},        {"EUC_ZH", Case::kIgnore, 8},
    {"EUC_K", Case::kIgnore, 13},       {"EUC-K", Case::kIgnore, 13},
    {"EUC", Case::kIgnore, 4},          {"SJIS", Case::kIgnore, 5},
    {"Shift_JIS", Case::kIgnore, 5},    {"JIS", Case::kIgnore, 3},
    {"2022-JP", Case::kIgnore, 3},      {"2022_JP", Case::kIgnore, 3},
    {"GB", Case::kIgnore, 7},           {"BIG5", Case::kIgnore, 9},
    {"KSC_5601_87", Case::kIgnore, 11}, {"KSC_5601_92", Case::kIgnore, 12},
    {"1250", Case::kExact, 23},         {"1251", Case::kExact, 24},
    {"1253", Case::kExact, 25},         {"1254", Case::kExact, 26},
    {"1255", Case::kExact, 27},         {"1256", Case::kExact, 28},
    {"1257", Case::kExact, 29},         {"1258", Case::kExact, 30},
    {"874", Case::kExact, 40},          {"8859-2", Case::kExact, 14},
    {"8859_2", Case::kExact, 14},       {"8859-3", Case::kExact, 15},
    {"8859_3", Case::kExact, 15},       {"8859-4", Case::kExact, 16},
    {"8859_4", Case::kExact, 16},       {"8859-5", Case::kExact, 17},
    {"8859_5", Case::kExact, 17},       {"8859-6", Case::kExact, 18},
    {"8859_6", Case::kExact, 18},       {"8859-7", Case::kExact, 19},
    {"8859_7", Case::kExact, 19},       {"8859-8", Case::kExact, 20},
    {"8859_8", Case::kExact, 20},       {"8859-9", Case::kExact, 21},
    {"8859_9", Case::kExact, 21},
};

// ---- the codeset alias table ----

inline constexpr std::size_t kAliasIcuRoom = 10;
inline constexpr std::size_t kAliasNameRoom = 22;

struct AliasRow {
    char icu_name[kAliasIcuRoom];  // carried, never returned
    char alias[kAliasNameRoom];
    int32_t id;
};

// Searched from the top; the first row with the id wins; the end row starts
// with a zero byte.
inline constexpr AliasRow kAliasTable[] = {
    {"LATIN-1", "iso-8859-1", 1},     {"ibm-819", "iso-8859-1", 1},
    {"ibm-912", "iso-8859-2", 14},    {"ibm-913", "iso-8859-3", 15},
    {"ibm-914", "iso-8859-4", 16},    {"ibm-915", "iso-8859-5", 17},
    {"ibm-916", "iso-8859-8", 20},    {"ibm-920", "iso-8859-9", 21},
    {"ibm-923", "iso-8859-15", 2},    {"ibm-943", "shift_jis", 5},
    {"ibm-949", "euc-kr", 11},        {"ibm-964", "euc-tw", 10},
    {"ibm-970", "euc-kr", 13},        {"ibm-1089", "iso-8859-6", 18},
    {"ibm-1162", "windows-874", 40},  {"ibm-1363", "cp949", 11},
    {"ibm-1370", "big5", 9},          {"ibm-1383", "euc-cn", 8},
    {"ibm-1386", "gb2312", 7},        {"ibm-4909", "iso-8859-7", 19},
    {"ibm-5346", "windows-1250", 23}, {"ibm-5347", "windows-1251", 24},
    {"ibm-5348", "windows-1252", 0},  {"ibm-5349", "windows-1253", 25},
    {"ibm-5350", "windows-1254", 26}, {"ibm-5351", "windows-1255", 27},
    {"ibm-5352", "windows-1256", 28}, {"ibm-5353", "windows-1257", 29},
    {"ibm-5354", "windows-1258", 30}, {"ibm-33722", "euc-jp", 4},
    {"ISO-2022", "iso-2022-jp", 3},   {"ISO-2022", "iso-2022-cn", 41},
    {"ISO-2022", "iso-2022-kr", 42},  {"UTF8", "utf-8", 65},
    {"UTF16", "utf-16", 64},          {"", "", 0},
};
static_assert(std::size(kAliasTable) == 36, "35 rows and the end row");
static_assert(kAliasTable[std::size(kAliasTable) - 1].icu_name[0] == 0, "the end row is last");

// ---- ISO 8859 names rewritten to Windows names, exact and with case ----

struct Rewrite {
    const char *from;
    const char *to;
};

inline constexpr Rewrite kIso8859ToWindows[] = {
    {"iso-8859-1", "windows-1252"}, {"iso-8859-15", "windows-1252"}, {"iso-8859-2", "windows-1250"},
    {"iso-8859-4", "windows-1257"}, {"iso-8859-5", "windows-1251"},  {"iso-8859-6", "windows-1256"},
    {"iso-8859-7", "windows-1253"}, {"iso-8859-8", "windows-1255"},  {"iso-8859-9", "windows-1254"},
    {"iso-8859-11", "windows-874"},
};

// ---- ANSI code pages: codeset and short name ----

struct CodePage {
    unsigned code_page;
    int id;                  // codeset of the code page
    const char *short_name;  // what mbacpname writes; mbcodesetbyname reads it back
};

inline constexpr CodePage kCodePages[] = {
    {874, 40, "874"},   {932, 5, "SJIS"},   {936, 7, "GB2312"}, {949, 11, "KSC_5601_87"},
    {950, 9, "BIG5"},   {1250, 23, "1250"}, {1251, 24, "1251"}, {1252, 0, "WESTERN"},
    {1253, 25, "1253"}, {1254, 26, "1254"}, {1255, 27, "1255"}, {1256, 28, "1256"},
    {1257, 29, "1257"}, {1258, 30, "1258"},
};
inline constexpr std::size_t kShortNameRoom = 12;

// ---- locale codeset parts ----

struct LocalePartRule {
    const char *pattern;
    const char *windows_part;
};

// Tried in order on a codeset part that contains "8859".
inline constexpr LocalePartRule kLocale8859Rules[] = {
    {"-13", "cp1257"}, {"_13", "cp1257"}, {"-4", "cp1257"}, {"_4", "cp1257"}, {"-2", "cp1250"},
    {"_2", "cp1250"},  {"-5", "cp1251"},  {"_5", "cp1251"}, {"-7", "cp1253"}, {"_7", "cp1253"},
    {"-9", "cp1254"},  {"_9", "cp1254"},  {"-11", "cp874"}, {"_11", "cp874"}, {"-15", "cp1252"},
    {"_15", "cp1252"}, {"-1", "cp1252"},  {"_1", "cp1252"},
};

// The Windows codeset part of a system codeset, for a locale name without a
// codeset part on a system whose codeset is not Western.
inline constexpr IdName kSystemLocaleParts[] = {
    {40, "cp874"},  {5, "cp932"},   {7, "cp936"},   {11, "cp949"},  {9, "cp950"},
    {23, "cp1250"}, {24, "cp1251"}, {25, "cp1253"}, {26, "cp1254"}, {27, "cp1255"},
    {28, "cp1256"}, {29, "cp1257"}, {30, "cp1258"}, {65, "utf8"},
};
// The longest codeset part appended to a locale name without one: the
// callers provide strlen(locale) + 8 bytes for ".", the part and the NUL.
inline constexpr std::size_t kLocalePartMax = 6;

// ---- system language index ----

struct LanguageRow {
    uint16_t langid;
    int index;
};

inline constexpr LanguageRow kLanguages[] = {
    {0x0406, 1},                                                          // Danish
    {0x0407, 2},  {0x0807, 2},  {0x0C07, 2},  {0x1007, 2},  {0x1407, 2},  // German
    {0x0409, 3},  {0x0809, 3},  {0x0C09, 3},  {0x1009, 3},  {0x1409, 3},  // English
    {0x1809, 3},  {0x1C09, 3},  {0x2009, 3},  {0x2409, 3},  {0x2809, 3}, {0x2C09, 3},
    {0x3009, 3},  {0x3409, 3},  {0x4009, 3},  {0x4409, 3},  {0x4809, 3}, {0x040A, 4},
    {0x080A, 4},  {0x0C0A, 4},  {0x100A, 4},  {0x140A, 4},  // Spanish
    {0x180A, 4},  {0x1C0A, 4},  {0x200A, 4},  {0x240A, 4},  {0x280A, 4}, {0x2C0A, 4},
    {0x300A, 4},  {0x340A, 4},  {0x380A, 4},  {0x3C0A, 4},  {0x400A, 4}, {0x440A, 4},
    {0x480A, 4},  {0x4C0A, 4},  {0x500A, 4},  {0x540A, 4},  {0x040B, 5},               // Finnish
    {0x040C, 6},  {0x080C, 6},  {0x0C0C, 6},  {0x100C, 6},  {0x140C, 6}, {0x180C, 6},  // French
    {0x0410, 7},  {0x0810, 7},                                                         // Italian
    {0x0413, 8},  {0x0813, 8},                                                         // Dutch
    {0x0414, 9},                                             // Norwegian (Bokmal)
    {0x0814, 10},                                            // Norwegian (Nynorsk)
    {0x0416, 11}, {0x0816, 11},                              // Portuguese
    {0x041D, 12}, {0x081D, 12},                              // Swedish
    {0x0004, 13}, {0x0804, 13}, {0x1004, 13},                // Chinese (Simplified)
    {0x0404, 14}, {0x0C04, 14}, {0x1404, 14}, {0x7C04, 14},  // Chinese (Traditional)
    {0x0411, 15},                                            // Japanese
    {0x0412, 16}, {0x0812, 16},                              // Korean
};

// ---- compile-time checks ----

constexpr bool id_in_range(int id) {
    return id >= 0 && id < kCodesetCount;
}

constexpr bool fits(const char *s, std::size_t room) {
    return std::string_view(s).size() < room;
}

constexpr bool ids_valid_and_names_fit() {
    for (const IdName &r : kConverterNameRows)
        if (!id_in_range(r.id) || !fits(r.name, kConverterNameRoom)) return false;
    for (const IdName &r : kMimeCharsetRows)
        if (!id_in_range(r.id)) return false;
    for (const NameRule &r : kNameRules)
        if (!id_in_range(r.id)) return false;
    for (const CodePage &r : kCodePages)
        if (!id_in_range(r.id) || !fits(r.short_name, kShortNameRoom)) return false;
    for (const IdName &r : kSystemLocaleParts)
        if (std::string_view(r.name).size() > kLocalePartMax) return false;
    for (const Rewrite &r : kIso8859ToWindows)
        if (!fits(r.to, kConverterNameRoom)) return false;
    return true;
}
static_assert(ids_valid_and_names_fit());

constexpr bool converter_names_sorted() {
    for (std::size_t i = 1; i < std::size(kConverterNameRows); ++i)
        if (kConverterNameRows[i - 1].id >= kConverterNameRows[i].id) return false;
    return true;
}
static_assert(converter_names_sorted(), "one converter-style name per id, in id order");

constexpr bool languages_unique() {
    for (std::size_t i = 0; i < std::size(kLanguages); ++i)
        for (std::size_t j = i + 1; j < std::size(kLanguages); ++j)
            if (kLanguages[i].langid == kLanguages[j].langid) return false;
    return true;
}
static_assert(languages_unique());
static_assert(std::size(kLanguages) == 70);

}  // namespace mbkit::codeset::names
