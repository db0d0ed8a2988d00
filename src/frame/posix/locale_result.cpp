// The size rules of the locale family's results.
#include "frame/posix/locale_result.h"

#include <algorithm>
#include <optional>

#include "frame/posix/narrow_text.h"
#include "frame/winsvc.h"

namespace mbkit::win::posix {

namespace {

template <typename Unit>
int store(const std::basic_string<Unit> &text, Unit *buffer, int count) {
    int needed = static_cast<int>(text.size()) + 1;
    if (count == 0) return needed;
    if (count < 0 || buffer == nullptr) {
        win::SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (count < needed) {
        win::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = 0;
    return needed;
}

}  // namespace

int store_wide_result(const std::u16string &text, LPWSTR buffer, int count) {
    return store(text, buffer, count);
}

int store_narrow_result(const std::u16string &text, LPSTR buffer, int count) {
    std::optional<std::string> narrow = wide_to_acp(text.c_str());
    if (!narrow) {
        win::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    return store(*narrow, buffer, count);
}

}  // namespace mbkit::win::posix
