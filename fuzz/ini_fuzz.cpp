// The profile's INI parser over arbitrary bytes, and lookups in what it
// parsed. No crash, no read outside the input; every key is non-empty.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frame/posix/ini_file.h"

namespace posix = mbkit::win::posix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 16)) return 0;
    posix::IniFile ini =
        posix::parse_ini(std::string_view(reinterpret_cast<const char *>(data), size));
    for (const posix::IniSection &section : ini.sections) {
        if (ini.section(section.name) == nullptr) std::abort();
        for (const auto &[key, value] : section.entries)
            if (key.empty() || !posix::same_name(key, key)) std::abort();
    }
    (void)ini.section(u"intl");
    return 0;
}
