// u8WideCharToMultiByteArray: an array of UTF-16 strings as a new array of
// multibyte strings in the given code page, closed by a null entry. The
// caller frees every string and the array with free(). Independent of utf8 mode.
#include <climits>

#include "osbridge/wrapper_common.h"

using namespace mbkit;

namespace {

void free_array(char **array, int count) {
    for (int i = 0; i < count; ++i)
        win::heap_free(array[i]);
    win::heap_free(array);
}

// Each unit takes at most four bytes in any code page the converter knows.
// Null when memory runs out (ERROR_OUTOFMEMORY) or the converter refuses the
// code page (its own last error): an empty string would pass for the text.
char *converted(const WCHAR *wide, UINT codepage) {
    const std::size_t bytes = (osbridge::wide_length(wide) + 1) * 4;
    if (bytes > static_cast<std::size_t>(INT_MAX)) return osbridge::out_of_memory<char *>(nullptr);
    auto *text = static_cast<char *>(win::heap_calloc(bytes, 1));
    if (text == nullptr) return osbridge::out_of_memory<char *>(nullptr);
    if (win::WideCharToMultiByte(codepage, 0, wide, -1, text, static_cast<int>(bytes), nullptr,
                                 nullptr) == 0) {
        win::heap_free(text);
        return nullptr;
    }
    return text;
}

}  // namespace

// A negative count, or strings missing for a positive one, is
// ERROR_INVALID_PARAMETER; an allocation or a conversion that fails frees
// everything.
extern "C" MBKIT_API char **u8WideCharToMultiByteArray(int count, WCHAR *const *wide,
                                                       UINT codepage) {
    if (count < 0 || (count > 0 && wide == nullptr)) {
        win::SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto **array =
        static_cast<char **>(win::heap_calloc(static_cast<std::size_t>(count) + 1, sizeof(char *)));
    if (array == nullptr) return osbridge::out_of_memory<char **>(nullptr);
    for (int i = 0; i < count; ++i) {
        if (wide[i] == nullptr) continue;
        array[i] = converted(wide[i], codepage);
        if (array[i] == nullptr) {
            free_array(array, i);
            return nullptr;
        }
    }
    return array;
}
