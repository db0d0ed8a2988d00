// LoadLibrary, LoadLibraryEx, GetModuleHandle and GetModuleFileName on
// POSIX. A data-file load maps a PE image read-only and runs nothing; every
// other load opens a native shared object with dlopen.
#include <dlfcn.h>

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

#include "frame/posix/file_errors.h"
#include "frame/posix/module_object.h"
#include "frame/posix/narrow_text.h"
#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

namespace {

constexpr DWORD kDataFileFlags =
    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE | LOAD_LIBRARY_AS_IMAGE_RESOURCE;

HMODULE enter(std::shared_ptr<ModuleObject> module) {
    if (!module) return nullptr;
    void *handle = handle_open(HandleKind::Module, std::move(module));
    if (handle == nullptr) win::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return static_cast<HMODULE>(handle);
}

// The handles of native modules that LoadLibrary and GetModuleHandle gave
// out, so GetModuleHandle gives the same value again while it is live.
struct KnownModules {
    std::mutex mutex;
    std::vector<std::pair<void *, HMODULE>> handles;  // dlopen handle, module handle
};

KnownModules &known_modules() {
    static KnownModules *known = new KnownModules();  // never destroyed: used at exit too
    return *known;
}

// Drops the rows of handles closed since (the caller holds the mutex).
void forget_closed(KnownModules &known) {
    std::erase_if(known.handles,
                  [](const auto &row) { return !handle_get(row.second, HandleKind::Module); });
}

// Records a handle given out for native (the caller holds the mutex). Out
// of memory closes the handle again, as one not known is not kept open
// either, and goes on to the entry point.
void remember(KnownModules &known, void *native, HMODULE handle) {
    try {
        known.handles.emplace_back(native, handle);
    } catch (const std::bad_alloc &) {
        handle_close(handle, HandleKind::Module);
        throw;
    }
}

HMODULE load(const std::optional<std::string> &name, HANDLE file, DWORD flags) {
    if (!name || file != nullptr) {
        win::SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto path = find_module_file(*name);
    if (!path) {
        win::SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    if ((flags & kDataFileFlags) != 0) return enter(ModuleObject::map_data_file(*path));
    auto module = ModuleObject::open_native(*path);
    if (!module) return nullptr;
    void *native = module->native();
    HMODULE handle = enter(std::move(module));
    if (handle != nullptr) {
        KnownModules &known = known_modules();
        std::lock_guard lock(known.mutex);
        forget_closed(known);
        remember(known, native, handle);
    }
    return handle;
}

HMODULE module_handle(const std::optional<std::string> &name) {
    if (name && name->empty()) {
        win::SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    auto module = ModuleObject::open_loaded(name ? *name : std::string());
    if (!module) return nullptr;
    KnownModules &known = known_modules();
    std::lock_guard lock(known.mutex);
    forget_closed(known);
    for (const auto &[native, handle] : known.handles)
        if (native == module->native()) return handle;  // module drops its extra reference
    HMODULE handle = enter(module);
    if (handle != nullptr) remember(known, module->native(), handle);
    return handle;
}

// The path of a module (the program's for null), or nothing with the last
// error set.
std::optional<std::string> module_path(HMODULE module) {
    if (module == nullptr) return program_path();
    auto object = module_from_handle(module);
    if (!object) return std::nullopt;
    return object->path();
}

// Copies text (with its NUL) into a buffer of size units; a text that does
// not fit is cut to size - 1 units, gives size and ERROR_INSUFFICIENT_BUFFER.
template <typename Unit>
DWORD copy_path(const std::basic_string<Unit> &text, Unit *buffer, DWORD size) {
    if (buffer == nullptr && size != 0) {
        win::SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (size == 0) {
        win::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::copy_n(text.data(), n, buffer);
    buffer[n] = Unit{0};
    if (n < text.size()) {
        win::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    win::SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(n);
}

}  // namespace

// Out of memory anywhere in a load or look-up: null and ERROR_NOT_ENOUGH_MEMORY.
HMODULE LoadLibraryExA(LPCSTR name, HANDLE file, DWORD flags) {
    return out_of_memory_fails([&] { return load(acp_to_utf8(name), file, flags); }, nullptr);
}
HMODULE LoadLibraryExW(LPCWSTR name, HANDLE file, DWORD flags) {
    return out_of_memory_fails([&] { return load(wide_to_utf8(name), file, flags); }, nullptr);
}
HMODULE LoadLibraryA(LPCSTR name) {
    return LoadLibraryExA(name, nullptr, 0);
}
HMODULE LoadLibraryW(LPCWSTR name) {
    return LoadLibraryExW(name, nullptr, 0);
}

HMODULE GetModuleHandleA(LPCSTR name) {
    return out_of_memory_fails(
        [&] { return module_handle(name ? acp_to_utf8(name) : std::nullopt); }, nullptr);
}
HMODULE GetModuleHandleW(LPCWSTR name) {
    return out_of_memory_fails(
        [&] { return module_handle(name ? wide_to_utf8(name) : std::nullopt); }, nullptr);
}

// Out of memory for the path: 0 and ERROR_NOT_ENOUGH_MEMORY, the buffer untouched.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
    return out_of_memory_fails(
        [&]() -> DWORD {
            auto path = module_path(module);
            if (!path) return 0;
            auto narrow = utf8_to_acp(path->c_str());
            if (!narrow) narrow = *path;
            return copy_path(*narrow, buffer, size);
        },
        0);
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
    return out_of_memory_fails(
        [&]() -> DWORD {
            auto path = module_path(module);
            if (!path) return 0;
            auto wide = utf8_to_wide(path->c_str());
            if (!wide) wide.emplace();
            return copy_path(*wide, buffer, size);
        },
        0);
}

}  // namespace mbkit::win::posix
