// Seam family: the user profile (win.ini). Included through frame/winsvc.h.
#pragma once

#include "mbkit/wintypes.h"

namespace mbkit::win {

struct ProfileFamily {
    DWORD(*GetProfileStringA)
    (LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString, DWORD nSize);
    DWORD(*GetProfileStringW)
    (LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpDefault, LPWSTR lpReturnedString, DWORD nSize);
};

inline ProfileFamily &profile_family();

inline DWORD GetProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                               LPSTR lpReturnedString, DWORD nSize) {
    return profile_family().GetProfileStringA(lpAppName, lpKeyName, lpDefault, lpReturnedString,
                                              nSize);
}
inline DWORD GetProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpDefault,
                               LPWSTR lpReturnedString, DWORD nSize) {
    return profile_family().GetProfileStringW(lpAppName, lpKeyName, lpDefault, lpReturnedString,
                                              nSize);
}

}  // namespace mbkit::win
