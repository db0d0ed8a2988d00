// Defaults for seam entries the POSIX layer does not provide: each fails the
// way its routine fails, so callers take their ordinary error paths.
#pragma once

#include <cerrno>
#include <type_traits>

#include "frame/winsvc.h"

namespace mbkit::win::posix {

enum class Failure {
    Zero,               // NULL, 0 or FALSE, last error ERROR_CALL_NOT_IMPLEMENTED
    InvalidHandle,      // INVALID_HANDLE_VALUE, last error ERROR_CALL_NOT_IMPLEMENTED
    InvalidAttributes,  // INVALID_FILE_ATTRIBUTES, last error ERROR_CALL_NOT_IMPLEMENTED
    Status,             // ERROR_CALL_NOT_IMPLEMENTED as the result (registry)
    Errno,              // -1 or null with errno ENOSYS (runtime routines)
};

void set_last_error_not_implemented();

template <typename Fn, Failure F>
struct Unimplemented;

template <typename R, typename... Args, Failure F>
struct Unimplemented<R (*)(Args...), F> {
    static R call(Args...) {
        if constexpr (F == Failure::Status) {
            return R(ERROR_CALL_NOT_IMPLEMENTED);
        } else if constexpr (F == Failure::Errno) {
            errno = ENOSYS;
            if constexpr (std::is_pointer_v<R>) {
                return nullptr;
            } else {
                return R(-1);
            }
        } else {
            set_last_error_not_implemented();
            if constexpr (F == Failure::InvalidHandle) {
                return INVALID_HANDLE_VALUE;
            } else if constexpr (F == Failure::InvalidAttributes) {
                return INVALID_FILE_ATTRIBUTES;
            } else if constexpr (!std::is_void_v<R>) {
                return R{};
            }
        }
    }
};

// The default for a seam member of type Fn: `unimplemented<decltype(Family::Name)>`.
template <typename Fn, Failure F = Failure::Zero>
inline constexpr Fn unimplemented = &Unimplemented<Fn, F>::call;

}  // namespace mbkit::win::posix
