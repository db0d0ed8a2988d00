// The shared pieces of the defaults for services the POSIX layer lacks.
#include "frame/posix/not_implemented.h"

namespace mbkit::win::posix {

void set_last_error_not_implemented() {
    win::SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
}

}  // namespace mbkit::win::posix
