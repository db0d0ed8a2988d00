/* The family headers bring no Windows names: only the OS-bridge headers do.
   Compiled as C99; an #error fails the build. */
#define MBKIT_NO_WINDOWS_NAMES
#include <mbkit/mbkit.h>

#if defined(WINAPI) || defined(ERROR_ACCESS_DENIED) || defined(TRUE) || \
    defined(INVALID_HANDLE_VALUE)
#error "a family header brought Windows names"
#endif

int mbkit_no_windows_names(void) {
    return MBKIT_CS_UTF8;
}
