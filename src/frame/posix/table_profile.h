// POSIX table of the profile family: the INI file of profile_string.cpp.
#pragma once

#include "frame/posix/not_implemented.h"
#include "frame/winsvc.h"

namespace mbkit::win::posix {

DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, DWORD size);
DWORD GetProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR fallback, LPWSTR buffer, DWORD size);

inline constexpr ProfileFamily kProfile = {
    .GetProfileStringA = GetProfileStringA,
    .GetProfileStringW = GetProfileStringW,
};

}  // namespace mbkit::win::posix
