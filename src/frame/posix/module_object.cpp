// Module objects: read-only mappings of PE images and dlopen handles.
#include "frame/posix/module_object.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "frame/winsvc.h"

namespace mbkit::win::posix {

namespace {

DWORD error_from_errno(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return ERROR_MOD_NOT_FOUND;
        case EACCES:
        case EPERM:
            return ERROR_ACCESS_DENIED;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        default:
            return ERROR_BAD_EXE_FORMAT;
    }
}

template <typename T>
std::shared_ptr<T> fail(DWORD error) {
    win::SetLastError(error);
    return nullptr;
}

// The path the dynamic linker records for a dlopen handle.
std::string loaded_path(void *native) {
    link_map *map = nullptr;
    if (dlinfo(native, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr)
        return {};
    return map->l_name;
}

}  // namespace

std::shared_ptr<ModuleObject> ModuleObject::map_data_file(const std::string &path) {
    std::shared_ptr<ModuleObject> module(new (std::nothrow) ModuleObject());
    if (!module) return fail<ModuleObject>(ERROR_NOT_ENOUGH_MEMORY);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail<ModuleObject>(error_from_errno(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        ::close(fd);
        return fail<ModuleObject>(S_ISDIR(st.st_mode) ? ERROR_ACCESS_DENIED : ERROR_BAD_EXE_FORMAT);
    }
    std::size_t size = static_cast<std::size_t>(st.st_size);
    void *map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED) return fail<ModuleObject>(error_from_errno(errno));
    module->map_ = map;
    module->map_size_ = size;
    module->path_ = path;
    module->image_ = PeImage::parse(Bytes(static_cast<const uint8_t *>(map), size));
    if (!module->image_) return fail<ModuleObject>(ERROR_BAD_EXE_FORMAT);
    return module;
}

std::shared_ptr<ModuleObject> ModuleObject::open_native(const std::string &path) {
    std::shared_ptr<ModuleObject> module(new (std::nothrow) ModuleObject());
    if (!module) return fail<ModuleObject>(ERROR_NOT_ENOUGH_MEMORY);
    if (::access(path.c_str(), F_OK) != 0) return fail<ModuleObject>(ERROR_MOD_NOT_FOUND);
    module->native_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module->native_ == nullptr) return fail<ModuleObject>(ERROR_BAD_EXE_FORMAT);
    module->path_ = path;
    return module;
}

std::shared_ptr<ModuleObject> ModuleObject::open_loaded(const std::string &path) {
    std::shared_ptr<ModuleObject> module(new (std::nothrow) ModuleObject());
    if (!module) return fail<ModuleObject>(ERROR_NOT_ENOUGH_MEMORY);
    module->native_ = ::dlopen(path.empty() ? nullptr : path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (module->native_ == nullptr) return fail<ModuleObject>(ERROR_MOD_NOT_FOUND);
    module->path_ = path.empty() ? program_path() : loaded_path(module->native_);
    if (module->path_.empty()) module->path_ = path;
    return module;
}

ModuleObject::~ModuleObject() {
    if (map_ != nullptr) ::munmap(map_, map_size_);
    if (native_ != nullptr) ::dlclose(native_);
}

std::shared_ptr<ModuleObject> module_from_handle(HMODULE module) {
    auto object = handle_get_as<ModuleObject>(module, HandleKind::Module);
    if (!object) win::SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

}  // namespace mbkit::win::posix
