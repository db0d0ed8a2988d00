// The text engine of FormatMessage: escapes (%0 %n %r %t %b %% %. %! "% "),
// inserts %1 to %99 with an optional printf format between '!' marks, read
// from a va_list or an argument array, and the output width rules of the
// low byte of the flags.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>

#include "mbkit/wintypes.h"

namespace mbkit::win::posix {

struct InsertArguments {
    va_list *list = nullptr;           // the caller's va_list, or
    const uintptr_t *array = nullptr;  // FORMAT_MESSAGE_ARGUMENT_ARRAY
    bool narrow = false;  // the A form: %s reads char * in the ANSI code page, %S WCHAR *
};

struct MessageLayout {
    unsigned width = 0;  // 0: line breaks as written; 1-254: wrap; 255: no breaks added
    bool ignore_inserts = false;
};

// Formats text into out. Fails (false, ERROR_INVALID_PARAMETER in error)
// when the text has inserts to fill and no argument list was given; a null
// argument list is never read.
bool format_message_text(std::u16string_view text, const MessageLayout &layout,
                         const InsertArguments &args, std::u16string &out, DWORD &error);

}  // namespace mbkit::win::posix
