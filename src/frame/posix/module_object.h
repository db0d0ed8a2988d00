// What a module handle stands for on POSIX: a PE image mapped read-only as
// data (LoadLibraryEx with a data-file flag), or a native shared object
// opened with dlopen. Dropping the object unmaps or closes it.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "frame/posix/handle_table.h"
#include "frame/posix/pe_image.h"

namespace mbkit::win::posix {

class ModuleObject : public HandleObject {
  public:
    // A PE image mapped from the file at path; null with the last error set
    // (ERROR_MOD_NOT_FOUND, ERROR_BAD_EXE_FORMAT, ...) when that fails.
    static std::shared_ptr<ModuleObject> map_data_file(const std::string &path);
    // A native shared object; null with the last error set.
    static std::shared_ptr<ModuleObject> open_native(const std::string &path);
    // An object for a shared object already loaded in the process (dlopen
    // with RTLD_NOLOAD), or for the program itself when path is empty.
    static std::shared_ptr<ModuleObject> open_loaded(const std::string &path);

    ModuleObject(const ModuleObject &) = delete;
    ModuleObject &operator=(const ModuleObject &) = delete;
    ~ModuleObject() override;

    const std::string &path() const { return path_; }
    // The resources of a data-file module; nothing for a native one.
    const std::optional<PeImage> &image() const { return image_; }
    void *native() const { return native_; }

  private:
    ModuleObject() = default;

    std::string path_;
    void *map_ = nullptr;  // the read-only mapping of a data-file module
    std::size_t map_size_ = 0;
    std::optional<PeImage> image_;
    void *native_ = nullptr;  // the dlopen handle of a native module
};

// The module behind a handle, or null (last error ERROR_INVALID_HANDLE).
std::shared_ptr<ModuleObject> module_from_handle(HMODULE module);

// Where a module name leads: a name holding '/' is only that path; a bare
// name is looked for in the program's folder, the library's folder, then
// each absolute folder of MBKIT_MODULE_PATH (':'-separated), never in the
// current folder. Nothing when no such file exists.
std::optional<std::string> find_module_file(const std::string &name);

// The program's own path and the folder of the library (the shared object
// or program that holds this code).
std::string program_path();
std::string library_path();

}  // namespace mbkit::win::posix
