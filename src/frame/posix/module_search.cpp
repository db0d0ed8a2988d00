// Where module names lead: the program's folder, the library's folder, then
// MBKIT_MODULE_PATH. The current folder is never searched, so a file placed
// there cannot stand in for a module.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "frame/posix/module_object.h"

namespace mbkit::win::posix {

namespace {

std::string folder_of(const std::string &path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool is_file(const std::string &path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> search_folders() {
    std::vector<std::string> folders;
    auto add = [&folders](const std::string &folder) {
        if (!folder.empty() && folder.front() == '/') folders.push_back(folder);
    };
    add(folder_of(program_path()));
    add(folder_of(library_path()));
    if (const char *list = std::getenv("MBKIT_MODULE_PATH")) {
        std::string rest = list;
        for (std::size_t start = 0; start <= rest.size();) {
            std::size_t end = rest.find(':', start);
            if (end == std::string::npos) end = rest.size();
            add(rest.substr(start, end - start));  // empty and relative entries are skipped
            start = end + 1;
        }
    }
    return folders;
}

}  // namespace

std::string program_path() {
    std::string path(4096, '\0');
    ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(n));
    return path;
}

std::string library_path() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void *>(&library_path), &info) == 0 || info.dli_fname == nullptr)
        return {};
    std::string path = info.dli_fname;
    if (!path.empty() && path.front() == '/') return path;
    return program_path();  // the program itself holds this code
}

std::optional<std::string> find_module_file(const std::string &name) {
    if (name.empty()) return std::nullopt;
    if (name.find('/') != std::string::npos) {
        if (is_file(name)) return name;
        return std::nullopt;
    }
    for (const std::string &folder : search_folders()) {
        std::string path = folder == "/" ? "/" + name : folder + "/" + name;
        if (is_file(path)) return path;
    }
    return std::nullopt;
}

}  // namespace mbkit::win::posix
