// GetTempPathA/W and GetTempFileNameA/W on POSIX.
//
// The temporary folder is $TMPDIR, else /tmp, given with one trailing '/'.
// GetTempFileName forms "<folder>/<PRE><hex>.TMP" from the first three
// characters of the prefix and a 16-bit number; with the number 0 it picks
// one and creates the file exclusively (O_EXCL, mode 0600), with any other
// number it only forms the name. A name that does not fit MAX_PATH fails with
// ERROR_BUFFER_OVERFLOW before anything is created.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "frame/posix/file_errors.h"
#include "frame/posix/narrow_text.h"
#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

namespace {

constexpr std::size_t kPrefixCharacters = 3;

// $TMPDIR (else /tmp) with exactly one trailing '/'.
std::string temp_folder() {
    const char *env = std::getenv("TMPDIR");
    std::string folder = env != nullptr && *env != '\0' ? env : "/tmp";
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder.back() != '/') folder += '/';
    return folder;
}

// Copies text with its terminator into a buffer of size units. Returns the
// length without the terminator, or the size needed with it when the buffer
// is too small (nothing stored then), as GetTempPath counts.
template <typename Unit>
DWORD store_counted(const std::basic_string<Unit> &text, DWORD size, Unit *buffer) {
    if (size > 0 && buffer == nullptr) return fail_as(DWORD{0}, ERROR_INVALID_PARAMETER);
    if (text.size() + 1 > size) return static_cast<DWORD>(text.size() + 1);
    std::memcpy(buffer, text.c_str(), (text.size() + 1) * sizeof(Unit));
    return static_cast<DWORD>(text.size());
}

// The first n characters (code points) of a UTF-8 text.
std::string first_characters(const std::string &text, std::size_t n) {
    std::size_t i = 0;
    for (; i < text.size() && n > 0; --n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return text.substr(0, i);
}

std::string temp_name(const std::string &folder, const std::string &prefix, unsigned number) {
    char tail[16];
    std::snprintf(tail, sizeof tail, "%X.TMP", number & 0xFFFFu);
    // An empty folder is the current one.
    std::string name = folder;
    if (!name.empty() && name.back() != '/') name += '/';
    return name + prefix + tail;
}

// A starting point that differs between processes and calls; the numbers
// after it are tried in turn.
unsigned next_seed() {
    static std::atomic<unsigned> counter{static_cast<unsigned>(
        ::getpid() ^ std::chrono::steady_clock::now().time_since_epoch().count())};
    return counter.fetch_add(1, std::memory_order_relaxed);
}

// Where the name goes: the caller's buffer in the form's own text, which the
// name must fit (MAX_PATH units with the terminator).
struct NarrowOut {
    char *buffer;
    std::optional<std::string> convert(const std::string &utf8) const {
        return utf8_to_acp(utf8.c_str());
    }
};
struct WideOut {
    WCHAR *buffer;
    std::optional<std::u16string> convert(const std::string &utf8) const {
        return utf8_to_wide(utf8.c_str());
    }
};

template <typename Out>
bool store_name(const Out &out, const std::string &name) {
    auto text = out.convert(name);
    if (!text) return fail_as(false, ERROR_INVALID_PARAMETER);
    if (text->size() + 1 > MAX_PATH) return fail_as(false, ERROR_BUFFER_OVERFLOW);
    std::memcpy(out.buffer, text->c_str(), (text->size() + 1) * sizeof((*text)[0]));
    return true;
}

template <typename Out>
bool fits(const Out &out, const std::string &name) {
    auto text = out.convert(name);
    return text && text->size() + 1 <= MAX_PATH;
}

// Tries the 65535 non-zero numbers from a seed until an exclusive create
// succeeds. Returns the number, or 0 with the last error set.
template <typename Out>
UINT create_unique(const Out &out, const std::string &folder, const std::string &prefix) {
    // Every number must fit, the longest as well: nothing is created otherwise.
    if (!fits(out, temp_name(folder, prefix, 0xFFFF))) return fail_as(0u, ERROR_BUFFER_OVERFLOW);
    unsigned seed = next_seed();
    for (unsigned i = 0; i < 0xFFFFu; ++i) {
        unsigned number = (seed + i) % 0xFFFFu + 1;
        std::string name = temp_name(folder, prefix, number);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            bool stored = false;
            try {
                stored = store_name(out, name);
            } catch (...) {  // out of memory: no file is left behind either
                ::unlink(name.c_str());
                throw;
            }
            if (stored) return number;
            ::unlink(name.c_str());
            return 0;
        }
        if (errno != EEXIST) return fail_errno_as(0u, name);
    }
    return fail_as(0u, ERROR_FILE_EXISTS);
}

template <typename Out>
UINT get_temp_file_name(const std::optional<std::string> &folder,
                        const std::optional<std::string> &prefix, UINT unique, const Out &out) {
    if (out.buffer == nullptr) return fail_as(0u, ERROR_INVALID_PARAMETER);
    std::string dir = folder ? *folder : temp_folder();
    std::string pre = prefix ? first_characters(*prefix, kPrefixCharacters) : std::string();
    if (unique == 0) return create_unique(out, dir, pre);
    return store_name(out, temp_name(dir, pre, unique)) ? unique : 0;
}

}  // namespace

DWORD GetTempPathA(DWORD size, LPSTR buffer) {
    return out_of_memory_fails(
        [&] {
            auto text = utf8_to_acp(temp_folder().c_str());
            if (!text) return fail_as(DWORD{0}, ERROR_INVALID_PARAMETER);
            return store_counted(*text, size, buffer);
        },
        0);
}

DWORD GetTempPathW(DWORD size, LPWSTR buffer) {
    return out_of_memory_fails(
        [&] {
            auto text = utf8_to_wide(temp_folder().c_str());
            if (!text) return fail_as(DWORD{0}, ERROR_INVALID_PARAMETER);
            return store_counted(*text, size, buffer);
        },
        0);
}

UINT GetTempFileNameA(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR name) {
    return out_of_memory_fails(
        [&] {
            return get_temp_file_name(acp_to_utf8(folder), acp_to_utf8(prefix), unique,
                                      NarrowOut{name});
        },
        0);
}

UINT GetTempFileNameW(LPCWSTR folder, LPCWSTR prefix, UINT unique, LPWSTR name) {
    return out_of_memory_fails(
        [&] {
            return get_temp_file_name(wide_to_utf8(folder), wide_to_utf8(prefix), unique,
                                      WideOut{name});
        },
        0);
}

}  // namespace mbkit::win::posix
