// The service manager: opening it and its services, creating and changing
// services, handlers. Dependencies are name lists; passwords are held in
// holders that are wiped before they are released.
#include "osbridge/name_lists.h"
#include "osbridge/wrapper_common.h"

using namespace mbkit;
using osbridge::copy_or_null;
using osbridge::SecretHolder;
using osbridge::WideList;
using osbridge::WideStringHolder;

extern "C" MBKIT_API SC_HANDLE u8OpenSCManager(LPCSTR machine, LPCSTR database, DWORD access) {
    if (!frame::utf8_mode()) return win::OpenSCManagerA(machine, database, access);
    WideStringHolder wide_machine, wide_database;
    return win::OpenSCManagerW(copy_or_null(wide_machine, machine),
                               copy_or_null(wide_database, database), access);
}

extern "C" MBKIT_API SC_HANDLE u8OpenService(SC_HANDLE manager, LPCSTR name, DWORD access) {
    if (!frame::utf8_mode()) return win::OpenServiceA(manager, name, access);
    WideStringHolder wide_name;
    return win::OpenServiceW(manager, copy_or_null(wide_name, name), access);
}

extern "C" MBKIT_API BOOL u8ChangeServiceConfig(SC_HANDLE service, DWORD service_type,
                                                DWORD start_type, DWORD error_control,
                                                LPCSTR program, LPCSTR group, LPDWORD tag,
                                                LPCSTR dependencies, LPCSTR start_name,
                                                LPCSTR password, LPCSTR display_name) {
    if (!frame::utf8_mode())
        return win::ChangeServiceConfigA(service, service_type, start_type, error_control, program,
                                         group, tag, dependencies, start_name, password,
                                         display_name);
    WideStringHolder wide_program, wide_group, wide_start_name, wide_display_name;
    WideList wide_dependencies;
    SecretHolder wide_password;
    return win::ChangeServiceConfigW(
        service, service_type, start_type, error_control, copy_or_null(wide_program, program),
        copy_or_null(wide_group, group), tag, wide_dependencies.convert(dependencies),
        copy_or_null(wide_start_name, start_name), copy_or_null(wide_password.holder(), password),
        copy_or_null(wide_display_name, display_name));
}

extern "C" MBKIT_API SC_HANDLE u8CreateService(SC_HANDLE manager, LPCSTR name, LPCSTR display_name,
                                               DWORD access, DWORD service_type, DWORD start_type,
                                               DWORD error_control, LPCSTR program, LPCSTR group,
                                               LPDWORD tag, LPCSTR dependencies, LPCSTR start_name,
                                               LPCSTR password) {
    if (!frame::utf8_mode())
        return win::CreateServiceA(manager, name, display_name, access, service_type, start_type,
                                   error_control, program, group, tag, dependencies, start_name,
                                   password);
    WideStringHolder wide_name, wide_display_name, wide_program, wide_group, wide_start_name;
    WideList wide_dependencies;
    SecretHolder wide_password;
    return win::CreateServiceW(
        manager, copy_or_null(wide_name, name), copy_or_null(wide_display_name, display_name),
        access, service_type, start_type, error_control, copy_or_null(wide_program, program),
        copy_or_null(wide_group, group), tag, wide_dependencies.convert(dependencies),
        copy_or_null(wide_start_name, start_name), copy_or_null(wide_password.holder(), password));
}

extern "C" MBKIT_API SERVICE_STATUS_HANDLE
u8RegisterServiceCtrlHandler(LPCSTR name, LPHANDLER_FUNCTION handler) {
    if (!frame::utf8_mode()) return win::RegisterServiceCtrlHandlerA(name, handler);
    WideStringHolder wide_name;
    return win::RegisterServiceCtrlHandlerW(copy_or_null(wide_name, name), handler);
}

extern "C" MBKIT_API BOOL u8LogonUser(LPCSTR user, LPCSTR domain, LPCSTR password, DWORD logon_type,
                                      DWORD provider, PHANDLE token) {
    if (!frame::utf8_mode())
        return win::LogonUserA(user, domain, password, logon_type, provider, token);
    WideStringHolder wide_user, wide_domain;
    SecretHolder wide_password;
    return win::LogonUserW(copy_or_null(wide_user, user), copy_or_null(wide_domain, domain),
                           copy_or_null(wide_password.holder(), password), logon_type, provider,
                           token);
}
