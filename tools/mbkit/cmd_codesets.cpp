// mbkit codesets: one line per codeset id of the registry.
#include <cstdio>
#include <string>

#include "codeset/registry.h"
#include "commands.h"

namespace mbkit::tool {

namespace {

// Prints the codeset registry as a table, one row per id in rising order, with flag_names turning
// the flag bits into words.
constexpr const char *kHelp =
    "usage: mbkit codesets\n\n"
    "Lists the codeset registry: one line per codeset id with its ICU converter\n"
    "name, the maximum length of one character in bytes (0: escape-sequence or\n"
    "wide codesets, 18: UTF-8 with combining marks) and its flags.\n";

std::string flag_names(uint8_t flags) {
    static const struct {
        uint8_t bit;
        const char *name;
    } kNames[] = {
        {codeset::kFlagUtf8, "utf8"},
        {codeset::kFlagLongerAfterAscii, "longer-after-ascii"},
        {codeset::kFlagJapanese, "japanese"},
        {codeset::kFlagChinese, "chinese"},
        {codeset::kFlagKorean, "korean"},
        {codeset::kFlagCyrillic, "cyrillic"},
        {codeset::kFlagIso2022, "iso-2022"},
        {codeset::kFlagWideForm, "wide-form"},
    };
    std::string out;
    // Names come out in table order, joined by commas: a codeset with the UTF-8 and wide-form bits
    // gives "utf8,wide-form", and one with no listed bit gives "-".
    for (const auto &n : kNames) {
        if (!(flags & n.bit)) continue;
        if (!out.empty()) out += ',';
        out += n.name;
    }
    return out.empty() ? "-" : out;
}

}  // namespace

int cmd_codesets(const Args &args) {
    // Both branches return, so the first argument decides the outcome and the table is printed
    // only when there is none.
    for (const std::string &a : args) {
        if (a == "--help" || a == "-h") return print_help(kHelp);
        return usage_error("codesets", "unexpected argument '" + a + "'");
    }
    std::printf("%-3s %-20s %-4s %s\n", "id", "converter", "max", "flags");
    for (int id = 0; id < codeset::kCodesetCount; ++id) {
        // Each by_id entry below kCodesetCount is dereferenced unchecked, so the registry must
        // fill them all. The converter name, in contrast, may be null and then prints as "-".
        const codeset::CodesetDescriptor &d = *codeset::g_table.by_id[id];
        std::printf("%-3d %-20s %-4d %s\n", id, d.converter ? d.converter : "-", d.max_char_length,
                    flag_names(d.flags).c_str());
    }
    return 0;
}

}  // namespace mbkit::tool
