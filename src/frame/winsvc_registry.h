// Seam family: the registry. Results are status codes (ERROR_SUCCESS or an
// error), not the last error. Included through frame/winsvc.h.
#pragma once

#include "mbkit/wintypes.h"

namespace mbkit::win {

struct RegistryFamily {
    LSTATUS(*RegOpenKeyExA)
    (HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
    LSTATUS(*RegOpenKeyExW)
    (HKEY hKey, LPCWSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
    LSTATUS(*RegCreateKeyExA)
    (HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions, REGSAM samDesired,
     LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult, LPDWORD lpdwDisposition);
    LSTATUS(*RegCreateKeyExW)
    (HKEY hKey, LPCWSTR lpSubKey, DWORD Reserved, LPWSTR lpClass, DWORD dwOptions,
     REGSAM samDesired, LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
     LPDWORD lpdwDisposition);
    LSTATUS(*RegQueryValueExA)
    (HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
     LPDWORD lpcbData);
    LSTATUS(*RegQueryValueExW)
    (HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
     LPDWORD lpcbData);
    LSTATUS(*RegSetValueExA)
    (HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE *lpData, DWORD cbData);
    LSTATUS(*RegSetValueExW)
    (HKEY hKey, LPCWSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE *lpData,
     DWORD cbData);
    LSTATUS(*RegQueryInfoKeyA)
    (HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved, LPDWORD lpcSubKeys,
     LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
     LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
     PFILETIME lpftLastWriteTime);
    LSTATUS(*RegQueryInfoKeyW)
    (HKEY hKey, LPWSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved, LPDWORD lpcSubKeys,
     LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
     LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
     PFILETIME lpftLastWriteTime);
    LSTATUS(*RegEnumKeyExA)
    (HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved, LPSTR lpClass,
     LPDWORD lpcchClass, PFILETIME lpftLastWriteTime);
    LSTATUS(*RegEnumKeyExW)
    (HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved, LPWSTR lpClass,
     LPDWORD lpcchClass, PFILETIME lpftLastWriteTime);
    LSTATUS(*RegEnumValueA)
    (HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
     LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);
    LSTATUS(*RegEnumValueW)
    (HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
     LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);
    LSTATUS (*RegDeleteKeyA)(HKEY hKey, LPCSTR lpSubKey);
    LSTATUS (*RegDeleteKeyW)(HKEY hKey, LPCWSTR lpSubKey);
    LSTATUS (*RegDeleteValueA)(HKEY hKey, LPCSTR lpValueName);
    LSTATUS (*RegDeleteValueW)(HKEY hKey, LPCWSTR lpValueName);
    LSTATUS (*RegCloseKey)(HKEY hKey);
};

inline RegistryFamily &registry_family();

inline LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired,
                             PHKEY phkResult) {
    return registry_family().RegOpenKeyExA(hKey, lpSubKey, ulOptions, samDesired, phkResult);
}
inline LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD ulOptions, REGSAM samDesired,
                             PHKEY phkResult) {
    return registry_family().RegOpenKeyExW(hKey, lpSubKey, ulOptions, samDesired, phkResult);
}
inline LSTATUS RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass,
                               DWORD dwOptions, REGSAM samDesired,
                               LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                               LPDWORD lpdwDisposition) {
    return registry_family().RegCreateKeyExA(hKey, lpSubKey, Reserved, lpClass, dwOptions,
                                             samDesired, lpSecurityAttributes, phkResult,
                                             lpdwDisposition);
}
inline LSTATUS RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD Reserved, LPWSTR lpClass,
                               DWORD dwOptions, REGSAM samDesired,
                               LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                               LPDWORD lpdwDisposition) {
    return registry_family().RegCreateKeyExW(hKey, lpSubKey, Reserved, lpClass, dwOptions,
                                             samDesired, lpSecurityAttributes, phkResult,
                                             lpdwDisposition);
}
inline LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                                LPBYTE lpData, LPDWORD lpcbData) {
    return registry_family().RegQueryValueExA(hKey, lpValueName, lpReserved, lpType, lpData,
                                              lpcbData);
}
inline LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                                LPBYTE lpData, LPDWORD lpcbData) {
    return registry_family().RegQueryValueExW(hKey, lpValueName, lpReserved, lpType, lpData,
                                              lpcbData);
}
inline LSTATUS RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType,
                              const BYTE *lpData, DWORD cbData) {
    return registry_family().RegSetValueExA(hKey, lpValueName, Reserved, dwType, lpData, cbData);
}
inline LSTATUS RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD Reserved, DWORD dwType,
                              const BYTE *lpData, DWORD cbData) {
    return registry_family().RegSetValueExW(hKey, lpValueName, Reserved, dwType, lpData, cbData);
}
inline LSTATUS RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved,
                                LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen,
                                LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                                LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                                LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime) {
    return registry_family().RegQueryInfoKeyA(
        hKey, lpClass, lpcchClass, lpReserved, lpcSubKeys, lpcbMaxSubKeyLen, lpcbMaxClassLen,
        lpcValues, lpcbMaxValueNameLen, lpcbMaxValueLen, lpcbSecurityDescriptor, lpftLastWriteTime);
}
inline LSTATUS RegQueryInfoKeyW(HKEY hKey, LPWSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved,
                                LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen,
                                LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                                LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                                LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime) {
    return registry_family().RegQueryInfoKeyW(
        hKey, lpClass, lpcchClass, lpReserved, lpcSubKeys, lpcbMaxSubKeyLen, lpcbMaxClassLen,
        lpcValues, lpcbMaxValueNameLen, lpcbMaxValueLen, lpcbSecurityDescriptor, lpftLastWriteTime);
}
inline LSTATUS RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName,
                             LPDWORD lpReserved, LPSTR lpClass, LPDWORD lpcchClass,
                             PFILETIME lpftLastWriteTime) {
    return registry_family().RegEnumKeyExA(hKey, dwIndex, lpName, lpcchName, lpReserved, lpClass,
                                           lpcchClass, lpftLastWriteTime);
}
inline LSTATUS RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName,
                             LPDWORD lpReserved, LPWSTR lpClass, LPDWORD lpcchClass,
                             PFILETIME lpftLastWriteTime) {
    return registry_family().RegEnumKeyExW(hKey, dwIndex, lpName, lpcchName, lpReserved, lpClass,
                                           lpcchClass, lpftLastWriteTime);
}
inline LSTATUS RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName,
                             LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
    return registry_family().RegEnumValueA(hKey, dwIndex, lpValueName, lpcchValueName, lpReserved,
                                           lpType, lpData, lpcbData);
}
inline LSTATUS RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName,
                             LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
    return registry_family().RegEnumValueW(hKey, dwIndex, lpValueName, lpcchValueName, lpReserved,
                                           lpType, lpData, lpcbData);
}
inline LSTATUS RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey) {
    return registry_family().RegDeleteKeyA(hKey, lpSubKey);
}
inline LSTATUS RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey) {
    return registry_family().RegDeleteKeyW(hKey, lpSubKey);
}
inline LSTATUS RegDeleteValueA(HKEY hKey, LPCSTR lpValueName) {
    return registry_family().RegDeleteValueA(hKey, lpValueName);
}
inline LSTATUS RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName) {
    return registry_family().RegDeleteValueW(hKey, lpValueName);
}
inline LSTATUS RegCloseKey(HKEY hKey) {
    return registry_family().RegCloseKey(hKey);
}

}  // namespace mbkit::win
