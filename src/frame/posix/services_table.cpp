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
    ._vsnprintf = posix::_vsnprintf,
    .strtol = posix::strtol,
    .strtoul = posix::strtoul,
};

// Constant-initialised, so it is usable from the load step and from other
// translation units' static initialisers.
constinit Services g_active = kPosixServices;

}  // namespace

Services &services() { return g_active; }
const Services &platform_services() { return kPosixServices; }

}  // namespace mbkit::win
