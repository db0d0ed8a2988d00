// POSIX table of the modules-and-resources family.
#pragma once

#include "frame/posix/not_implemented.h"
#include "frame/winsvc.h"

namespace mbkit::win::posix {

BOOL FreeLibrary(HMODULE module);

inline constexpr ModulesFamily kModules = {
    .LoadLibraryA = unimplemented<decltype(ModulesFamily::LoadLibraryA)>,
    .LoadLibraryW = unimplemented<decltype(ModulesFamily::LoadLibraryW)>,
    .LoadLibraryExA = unimplemented<decltype(ModulesFamily::LoadLibraryExA)>,
    .LoadLibraryExW = unimplemented<decltype(ModulesFamily::LoadLibraryExW)>,
    .GetModuleHandleA = unimplemented<decltype(ModulesFamily::GetModuleHandleA)>,
    .GetModuleHandleW = unimplemented<decltype(ModulesFamily::GetModuleHandleW)>,
    .GetModuleFileNameA = unimplemented<decltype(ModulesFamily::GetModuleFileNameA)>,
    .GetModuleFileNameW = unimplemented<decltype(ModulesFamily::GetModuleFileNameW)>,
    .FreeLibrary = FreeLibrary,
    .FormatMessageA = unimplemented<decltype(ModulesFamily::FormatMessageA)>,
    .FormatMessageW = unimplemented<decltype(ModulesFamily::FormatMessageW)>,
    .LoadStringA = unimplemented<decltype(ModulesFamily::LoadStringA)>,
    .LoadStringW = unimplemented<decltype(ModulesFamily::LoadStringW)>,
};

}  // namespace mbkit::win::posix
