// FormatMessageA/W on POSIX: the message text from a string, a data-file
// module's message table or the library's system texts, formatted by the
// text engine, then stored in the caller's buffer or in a LocalAlloc block.
// The A form works in UTF-16 inside and converts through the ANSI code page.
#include <algorithm>
#include <cstring>

#include "frame/posix/file_errors.h"
#include "frame/posix/message_format.h"
#include "frame/posix/message_source.h"
#include "frame/posix/narrow_text.h"
#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

namespace {

std::optional<std::u16string> message_template(DWORD flags, LPCVOID source, DWORD id,
                                               DWORD language, bool narrow, DWORD &error) {
    if ((flags & FORMAT_MESSAGE_FROM_STRING) != 0) {
        if (source == nullptr) {
            error = ERROR_INVALID_PARAMETER;
            return std::nullopt;
        }
        if (!narrow) return std::u16string(static_cast<const WCHAR *>(source));
        auto text = acp_to_wide(static_cast<const char *>(source));
        if (!text) error = ERROR_NO_UNICODE_TRANSLATION;
        return text;
    }
    bool from_module = (flags & FORMAT_MESSAGE_FROM_HMODULE) != 0;
    bool from_system = (flags & FORMAT_MESSAGE_FROM_SYSTEM) != 0;
    if (!from_module && !from_system) {
        error = ERROR_INVALID_PARAMETER;
        return std::nullopt;
    }
    if (from_module) {
        std::optional<std::u16string> text;
        if (source != nullptr)  // the program itself carries no message table here
            text = module_message(static_cast<HMODULE>(const_cast<void *>(source)), id, language,
                                  error);
        else
            error = ERROR_RESOURCE_TYPE_NOT_FOUND;
        if (text || !from_system) return text;
    }
    return system_message(id, language, error);
}

std::optional<std::u16string> formatted(DWORD flags, LPCVOID source, DWORD id, DWORD language,
                                        va_list *arguments, bool narrow) {
    DWORD error = ERROR_SUCCESS;
    auto text = message_template(flags, source, id, language, narrow, error);
    std::u16string out;
    if (text) {
        MessageLayout layout{flags & FORMAT_MESSAGE_MAX_WIDTH_MASK,
                             (flags & FORMAT_MESSAGE_IGNORE_INSERTS) != 0};
        InsertArguments args;
        args.narrow = narrow;
        if ((flags & FORMAT_MESSAGE_ARGUMENT_ARRAY) != 0)
            args.array = reinterpret_cast<const uintptr_t *>(arguments);
        else
            args.list = arguments;
        if (format_message_text(*text, layout, args, out, error)) return out;
    }
    win::SetLastError(error);
    return std::nullopt;
}

// Stores text and its NUL: in a new LocalAlloc block of at least size units
// whose address goes through buffer, or in the caller's buffer of size units.
template <typename Unit>
DWORD deliver(const std::basic_string<Unit> &text, DWORD flags, Unit *buffer, DWORD size) {
    if (buffer == nullptr) {
        win::SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if ((flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) != 0) {
        Unit **target = reinterpret_cast<Unit **>(buffer);
        *target = nullptr;
        if (text.empty()) return 0;  // no block for an empty text: 0 tells the caller so
        std::size_t units = std::max<std::size_t>(text.size() + 1, size);
        auto *block = static_cast<Unit *>(win::LocalAlloc(LMEM_FIXED, units * sizeof(Unit)));
        if (block == nullptr) {
            win::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        }
        std::copy(text.begin(), text.end(), block);
        block[text.size()] = Unit{0};
        *target = block;
        return static_cast<DWORD>(text.size());
    }
    if (text.size() + 1 > size) {
        win::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = Unit{0};
    return static_cast<DWORD>(text.size());
}

}  // namespace

// Running out of memory while the text is formed gives 0 and
// ERROR_NOT_ENOUGH_MEMORY, as a failed block does; nothing is delivered.
DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD id, DWORD language, LPWSTR buffer,
                     DWORD size, va_list *arguments) {
    return out_of_memory_fails(
        [&]() -> DWORD {
            auto text = formatted(flags, source, id, language, arguments, false);
            if (!text) return 0;
            return deliver(*text, flags, buffer, size);
        },
        0);
}

DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD id, DWORD language, LPSTR buffer,
                     DWORD size, va_list *arguments) {
    return out_of_memory_fails(
        [&]() -> DWORD {
            auto text = formatted(flags, source, id, language, arguments, true);
            if (!text) return 0;
            auto narrow = wide_to_acp(text->c_str());
            if (!narrow) return fail_as(DWORD{0}, ERROR_NO_UNICODE_TRANSLATION);
            return deliver(*narrow, flags, buffer, size);
        },
        0);
}

}  // namespace mbkit::win::posix
