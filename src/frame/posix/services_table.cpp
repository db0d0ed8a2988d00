// The seam's default table: every entry points at the POSIX layer.
#include "frame/posix/posix_layer.h"

namespace mbkit::win {

namespace {

constexpr Services kPosixServices = {
    posix::GetUserDefaultLangID,
    posix::GetSystemDefaultLangID,
    posix::GetUserDefaultLCID,
    posix::GetACP,
    posix::InitializeCriticalSection,
    posix::EnterCriticalSection,
    posix::LeaveCriticalSection,
    posix::DeleteCriticalSection,
    posix::MultiByteToWideChar,
    posix::WideCharToMultiByte,
    posix::LocalAlloc,
    posix::LocalFree,
    posix::SetLastError,
    posix::GetLastError,
};

// Constant-initialised, so it is usable from the load step and from other
// translation units' static initialisers.
constinit Services g_active = kPosixServices;

}  // namespace

Services &services() { return g_active; }
const Services &platform_services() { return kPosixServices; }

}  // namespace mbkit::win
