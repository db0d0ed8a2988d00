// The seam's default table: every entry points at the POSIX layer.
#include "frame/posix/posix_layer.h"

namespace mbkit::win {

namespace {

constexpr Services kPosixServices = {
    .GetUserDefaultLangID = posix::GetUserDefaultLangID,
    .GetSystemDefaultLangID = posix::GetSystemDefaultLangID,
    .GetUserDefaultLCID = posix::GetUserDefaultLCID,
    .GetACP = posix::GetACP,
    .InitializeCriticalSection = posix::InitializeCriticalSection,
    .EnterCriticalSection = posix::EnterCriticalSection,
    .LeaveCriticalSection = posix::LeaveCriticalSection,
    .DeleteCriticalSection = posix::DeleteCriticalSection,
    .MultiByteToWideChar = posix::MultiByteToWideChar,
    .WideCharToMultiByte = posix::WideCharToMultiByte,
    .LocalAlloc = posix::LocalAlloc,
    .LocalFree = posix::LocalFree,
    .SetLastError = posix::SetLastError,
    .GetLastError = posix::GetLastError,
    ._time64 = posix::_time64,
    ._mktime64 = posix::_mktime64,
    ._gmtime64 = posix::_gmtime64,
    ._localtime64 = posix::_localtime64,
    ._ctime64 = posix::_ctime64,
    ._ftime64 = posix::_ftime64,
    .asctime = posix::asctime,
    ._stricmp = posix::_stricmp,
    ._strnicmp = posix::_strnicmp,
    ._vsnprintf = posix::_vsnprintf,
    .strtol = posix::strtol,
    .strtoul = posix::strtoul,
};

}  // namespace

// Constant-initialised, so it is usable from the load step and from other
// translation units' static initialisers.
constinit Services g_active_services = kPosixServices;

const Services &platform_services() {
    return kPosixServices;
}

}  // namespace mbkit::win
