// FindFirstFileA/W and FindNextFileA/W on POSIX.
//
// The pattern's last component is matched with Windows' wildcard rules
// (wildcard.h) against the names of the folder before it (the current folder
// when there is none). FindFirstFile reads the matching names at once: "."
// and ".." first, as Windows lists them (not in the root folder), then the
// others in byte order. Each record is filled from stat when it is handed out
// (attributes as file_status.h gives them; creation, access and write times
// from st_ctim, st_atim and st_mtim; an empty short name). A name that is not valid UTF-8 is listed
// with U+FFFD for each bad byte.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unicode/utf16.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "frame/posix/acp_fit.h"
#include "frame/posix/file_errors.h"
#include "frame/posix/file_status.h"
#include "frame/posix/handle_table.h"
#include "frame/posix/narrow_text.h"
#include "frame/posix/posix_layer.h"
#include "frame/posix/wildcard.h"

namespace mbkit::win::posix {

namespace {

constexpr std::size_t kNameUnits = MAX_PATH;

class FindObject : public HandleObject {
  public:
    FindObject(std::string folder, std::vector<std::string> names)
        : folder_(std::move(folder)), names_(std::move(names)) {}

    // The next name whose entry still exists, with its status; false at the end.
    bool next(std::string &name, struct stat &st) {
        std::lock_guard<std::mutex> hold(lock_);
        while (index_ < names_.size()) {
            name = names_[index_++];
            std::string path = folder_ + "/" + name;
            if (::stat(path.c_str(), &st) == 0 || ::lstat(path.c_str(), &st) == 0) return true;
        }
        return false;
    }

  private:
    std::mutex lock_;
    std::string folder_;
    std::vector<std::string> names_;
    std::size_t index_ = 0;
};

// A name as the file system holds it in UTF-16 (name_characters).
std::u16string name_to_wide(const std::string &name) {
    std::u16string out;
    for (char32_t c : name_characters(name))
        append_utf16(out, c);
    return out;
}

// Folder and name pattern of a find pattern.
struct Pattern {
    std::string folder;  // "" for the current folder
    std::string name;
};

Pattern split(const std::string &pattern) {
    std::string::size_type slash = pattern.find_last_of('/');
    if (slash == std::string::npos) return {"", pattern};
    return {slash == 0 ? "/" : pattern.substr(0, slash), pattern.substr(slash + 1)};
}

// The matching names of a folder in listing order; nothing with errno set
// when the folder cannot be read.
std::optional<std::vector<std::string>> matching_names(const Pattern &p) {
    std::string folder = p.folder.empty() ? "." : p.folder;
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // Closed however the listing ends (running out of memory included).
    std::unique_ptr<DIR, int (*)(DIR *)> dir(::fdopendir(fd), ::closedir);
    if (dir == nullptr) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<std::string> names;
    bool root = folder == "/";
    for (const char *dot : {".", ".."})
        if (!root && wildcard_match(p.name, dot)) names.emplace_back(dot);
    std::size_t dots = names.size();
    while (dirent *e = ::readdir(dir.get())) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        if (wildcard_match(p.name, e->d_name)) names.emplace_back(e->d_name);
    }
    dir.reset();
    std::sort(names.begin() + static_cast<std::ptrdiff_t>(dots), names.end());
    return names;
}

template <typename Record>
void fill_fixed(Record &r, const struct stat &st) {
    std::memset(&r, 0, sizeof r);
    r.dwFileAttributes = file_attributes(st);
    r.ftCreationTime = file_time(st.st_ctim);
    r.ftLastAccessTime = file_time(st.st_atim);
    r.ftLastWriteTime = file_time(st.st_mtim);
    auto size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
    r.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    r.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
}

// The wide name, cut after whole characters to fit with its terminator.
bool fill(WIN32_FIND_DATAW &r, const std::string &name, const struct stat &st) {
    fill_fixed(r, st);
    std::u16string wide = name_to_wide(name);
    std::size_t n = std::min(wide.size(), kNameUnits - 1);
    if (n < wide.size() && U16_IS_TRAIL(wide[n]) && n > 0) --n;
    std::memcpy(r.cFileName, wide.data(), n * sizeof(WCHAR));
    return true;
}

// The name in the ANSI code page, whole characters that fit with the
// terminator; false when it does not convert (memory runs out).
bool fill(WIN32_FIND_DATAA &r, const std::string &name, const struct stat &st) {
    fill_fixed(r, st);
    auto bytes = fit_to_acp(name_to_wide(name), kNameUnits - 1);
    if (!bytes) return false;
    std::memcpy(r.cFileName, bytes->data(), bytes->size());
    return true;
}

template <typename Record>
HANDLE find_first(const std::optional<std::string> &pattern, Record *record) {
    if (!pattern || record == nullptr)
        return fail_as(INVALID_HANDLE_VALUE, ERROR_INVALID_PARAMETER);
    Pattern p = split(*pattern);
    if (p.name.empty()) return fail_as(INVALID_HANDLE_VALUE, ERROR_FILE_NOT_FOUND);
    auto names = matching_names(p);
    if (!names) return fail_errno_as(INVALID_HANDLE_VALUE, *pattern);
    auto find = std::make_shared<FindObject>(p.folder.empty() ? "." : p.folder, std::move(*names));
    std::string name;
    struct stat st {};
    if (!find->next(name, st)) return fail_as(INVALID_HANDLE_VALUE, ERROR_FILE_NOT_FOUND);
    Record filled{};
    if (!fill(filled, name, st)) return fail_as(INVALID_HANDLE_VALUE, ERROR_NOT_ENOUGH_MEMORY);
    HANDLE handle = handle_open(HandleKind::Find, find);
    if (handle == nullptr) return fail_as(INVALID_HANDLE_VALUE, ERROR_NOT_ENOUGH_MEMORY);
    *record = filled;
    win::SetLastError(ERROR_SUCCESS);
    return handle;
}

template <typename Record>
BOOL find_next(HANDLE handle, Record *record) {
    auto find = handle_get_as<FindObject>(handle, HandleKind::Find);
    if (!find) return fail_as(FALSE, ERROR_INVALID_HANDLE);
    if (record == nullptr) return fail_as(FALSE, ERROR_INVALID_PARAMETER);
    std::string name;
    struct stat st {};
    if (!find->next(name, st)) return fail_as(FALSE, ERROR_NO_MORE_FILES);
    Record filled{};
    if (!fill(filled, name, st)) return fail_as(FALSE, ERROR_NOT_ENOUGH_MEMORY);
    *record = filled;
    return TRUE;
}

}  // namespace

HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA record) {
    return out_of_memory_fails([&] { return find_first(acp_to_utf8(pattern), record); },
                               INVALID_HANDLE_VALUE);
}

HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW record) {
    return out_of_memory_fails([&] { return find_first(wide_to_utf8(pattern), record); },
                               INVALID_HANDLE_VALUE);
}

BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA record) {
    return out_of_memory_fails([&] { return find_next(find, record); }, FALSE);
}

BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW record) {
    return out_of_memory_fails([&] { return find_next(find, record); }, FALSE);
}

}  // namespace mbkit::win::posix
