// The shared pieces of the defaults for services the POSIX layer lacks.
#include "frame/posix/not_implemented.h"

#include "frame/posix/table_process.h"

namespace mbkit::win::posix {

void set_last_error_not_implemented() {
    win::SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
}

DWORD WaitForSingleObjectNotImplemented(HANDLE, DWORD) {
    set_last_error_not_implemented();
    return WAIT_FAILED;
}

}  // namespace mbkit::win::posix
