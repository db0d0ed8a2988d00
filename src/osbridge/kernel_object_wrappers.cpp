// Named kernel objects: events, pipes, semaphores, file mappings. Only the
// name crosses; nothing comes back but the routine's result.
#include "osbridge/wrapper_common.h"

using namespace mbkit;
using osbridge::converted_or_null;
using osbridge::copy_or_null;
using osbridge::WideStringHolder;

extern "C" MBKIT_API HANDLE u8OpenEvent(DWORD access, BOOL inherit, LPCSTR name) {
    if (!frame::utf8_mode()) return win::OpenEventA(access, inherit, name);
    WideStringHolder wide_name;
    return win::OpenEventW(access, inherit, converted_or_null(wide_name, name));
}

extern "C" MBKIT_API HANDLE u8CreateEvent(LPSECURITY_ATTRIBUTES attributes, BOOL manual_reset,
                                          BOOL initial_state, LPCSTR name) {
    if (!frame::utf8_mode())
        return win::CreateEventA(attributes, manual_reset, initial_state, name);
    WideStringHolder wide_name;
    return win::CreateEventW(attributes, manual_reset, initial_state,
                             converted_or_null(wide_name, name));
}

extern "C" MBKIT_API HANDLE u8CreateNamedPipe(LPCSTR name, DWORD open_mode, DWORD pipe_mode,
                                              DWORD max_instances, DWORD out_size, DWORD in_size,
                                              DWORD timeout, LPSECURITY_ATTRIBUTES attributes) {
    if (!frame::utf8_mode())
        return win::CreateNamedPipeA(name, open_mode, pipe_mode, max_instances, out_size, in_size,
                                     timeout, attributes);
    WideStringHolder wide_name;
    return win::CreateNamedPipeW(converted_or_null(wide_name, name), open_mode, pipe_mode,
                                 max_instances, out_size, in_size, timeout, attributes);
}

extern "C" MBKIT_API BOOL u8WaitNamedPipe(LPCSTR name, DWORD timeout) {
    if (!frame::utf8_mode()) return win::WaitNamedPipeA(name, timeout);
    WideStringHolder wide_name;
    return win::WaitNamedPipeW(copy_or_null(wide_name, name), timeout);
}

extern "C" MBKIT_API HANDLE u8CreateSemaphore(LPSECURITY_ATTRIBUTES attributes, LONG initial,
                                              LONG maximum, LPCSTR name) {
    if (!frame::utf8_mode()) return win::CreateSemaphoreA(attributes, initial, maximum, name);
    WideStringHolder wide_name;
    return win::CreateSemaphoreW(attributes, initial, maximum, copy_or_null(wide_name, name));
}

extern "C" MBKIT_API HANDLE u8OpenFileMapping(DWORD access, BOOL inherit, LPCSTR name) {
    if (!frame::utf8_mode()) return win::OpenFileMappingA(access, inherit, name);
    WideStringHolder wide_name;
    return win::OpenFileMappingW(access, inherit, copy_or_null(wide_name, name));
}

extern "C" MBKIT_API HANDLE u8CreateFileMapping(HANDLE file, LPSECURITY_ATTRIBUTES attributes,
                                                DWORD protect, DWORD size_high, DWORD size_low,
                                                LPCSTR name) {
    if (!frame::utf8_mode())
        return win::CreateFileMappingA(file, attributes, protect, size_high, size_low, name);
    WideStringHolder wide_name;
    return win::CreateFileMappingW(file, attributes, protect, size_high, size_low,
                                   copy_or_null(wide_name, name));
}
