// Windows date and time pictures over arbitrary text: the first bytes choose
// the locale, the flags and the date and time, the rest is the picture in
// UTF-16 (pairs of bytes). Formatting must never crash or overrun the
// caller's buffer, whose size also comes from the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/winsvc.h"

namespace {

constexpr LCID kLocales[] = {0x0409, 0x0407, 0x0411, 0x0412, 0x0419, 0x040B, 0x0401, 0x7F7F};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    namespace win = mbkit::win;
    if (size < 8) return 0;
    LCID lcid = kLocales[data[0] % 8];
    DWORD flags = data[1] & 0x0F;
    SYSTEMTIME t{static_cast<WORD>(1601 + data[2] * 37),
                 static_cast<WORD>(data[3] % 14),
                 0,
                 static_cast<WORD>(data[4] % 33),
                 static_cast<WORD>(data[5] % 25),
                 static_cast<WORD>(data[6] % 61),
                 static_cast<WORD>(data[6] % 59),
                 0};
    int room = data[7] % 64;
    std::u16string picture;
    for (std::size_t i = 8; i + 1 < size; i += 2)
        picture.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    const char16_t *format = (data[1] & 0x10) ? nullptr : picture.c_str();
    std::vector<WCHAR> out(static_cast<std::size_t>(room) + 1);
    win::GetDateFormatW(lcid, flags & 0x03, &t, format, out.data(), room);
    win::GetTimeFormatW(lcid, flags, &t, format, out.data(), room);
    win::GetDateFormatW(lcid, 0, &t, format, nullptr, 0);
    return 0;
}
