// POSIX table of the registry family (results are status codes).
#pragma once

#include "frame/posix/not_implemented.h"
#include "frame/winsvc.h"

namespace mbkit::win::posix {

LSTATUS RegCloseKey(HKEY key);

inline constexpr RegistryFamily kRegistry = {
    .RegOpenKeyExA = unimplemented<decltype(RegistryFamily::RegOpenKeyExA), Failure::Status>,
    .RegOpenKeyExW = unimplemented<decltype(RegistryFamily::RegOpenKeyExW), Failure::Status>,
    .RegCreateKeyExA = unimplemented<decltype(RegistryFamily::RegCreateKeyExA), Failure::Status>,
    .RegCreateKeyExW = unimplemented<decltype(RegistryFamily::RegCreateKeyExW), Failure::Status>,
    .RegQueryValueExA = unimplemented<decltype(RegistryFamily::RegQueryValueExA), Failure::Status>,
    .RegQueryValueExW = unimplemented<decltype(RegistryFamily::RegQueryValueExW), Failure::Status>,
    .RegSetValueExA = unimplemented<decltype(RegistryFamily::RegSetValueExA), Failure::Status>,
    .RegSetValueExW = unimplemented<decltype(RegistryFamily::RegSetValueExW), Failure::Status>,
    .RegQueryInfoKeyA = unimplemented<decltype(RegistryFamily::RegQueryInfoKeyA), Failure::Status>,
    .RegQueryInfoKeyW = unimplemented<decltype(RegistryFamily::RegQueryInfoKeyW), Failure::Status>,
    .RegEnumKeyExA = unimplemented<decltype(RegistryFamily::RegEnumKeyExA), Failure::Status>,
    .RegEnumKeyExW = unimplemented<decltype(RegistryFamily::RegEnumKeyExW), Failure::Status>,
    .RegEnumValueA = unimplemented<decltype(RegistryFamily::RegEnumValueA), Failure::Status>,
    .RegEnumValueW = unimplemented<decltype(RegistryFamily::RegEnumValueW), Failure::Status>,
    .RegDeleteKeyA = unimplemented<decltype(RegistryFamily::RegDeleteKeyA), Failure::Status>,
    .RegDeleteKeyW = unimplemented<decltype(RegistryFamily::RegDeleteKeyW), Failure::Status>,
    .RegDeleteValueA = unimplemented<decltype(RegistryFamily::RegDeleteValueA), Failure::Status>,
    .RegDeleteValueW = unimplemented<decltype(RegistryFamily::RegDeleteValueW), Failure::Status>,
    .RegCloseKey = RegCloseKey,
};

}  // namespace mbkit::win::posix
