// The runtime library's file functions by name. In utf8 mode the names and
// modes reach the wide forms as UTF-16; a text whose UTF-16 form cannot get
// memory keeps the runtime from being called at all and is reported through
// errno. A null text is EINVAL.
#include <cerrno>
#include <initializer_list>

#include "frame/state.h"
#include "frame/winsvc.h"
#include "mbkit/osruntime.h"
#include "osbridge/wide_string_holder.h"

using namespace mbkit;
using osbridge::WideStringHolder;

namespace {

bool any_null(std::initializer_list<const char *> texts) {
    for (const char *t : texts)
        if (t == nullptr) return true;
    return false;
}

bool any_failed(std::initializer_list<const WideStringHolder *> holders) {
    for (const WideStringHolder *h : holders)
        if (h->failed()) return true;
    return false;
}

template <typename R>
R fail_with(int error, R result) {
    errno = error;
    return result;
}

}  // namespace

extern "C" MBKIT_API FILE *u8fopen(const char *path, const char *mode) {
    if (!frame::utf8_mode()) return win::fopen(path, mode);
    if (any_null({path, mode})) return fail_with<FILE *>(EINVAL, nullptr);
    WideStringHolder wide_mode, wide_path;
    wide_mode.convert(mode);
    wide_path.convert(path);
    if (any_failed({&wide_mode, &wide_path})) return fail_with<FILE *>(ENOMEM, nullptr);
    return win::_wfopen(wide_path.text(), wide_mode.text());
}

// The stream is left untouched when the names cannot be converted.
extern "C" MBKIT_API FILE *u8freopen(const char *path, const char *mode, FILE *stream) {
    if (!frame::utf8_mode()) return win::freopen(path, mode, stream);
    if (any_null({path, mode})) return fail_with<FILE *>(EINVAL, nullptr);
    WideStringHolder wide_mode, wide_path;
    wide_mode.convert(mode);
    wide_path.convert(path);
    if (any_failed({&wide_mode, &wide_path})) return fail_with<FILE *>(ENOMEM, nullptr);
    return win::_wfreopen(wide_path.text(), wide_mode.text(), stream);
}

extern "C" MBKIT_API int u8remove(const char *path) {
    if (!frame::utf8_mode()) return win::remove(path);
    if (path == nullptr) return fail_with(EINVAL, -1);
    WideStringHolder wide_path;
    wide_path.convert(path);
    if (wide_path.failed()) return fail_with(ENOMEM, -1);
    return win::_wremove(wide_path.text());
}

// A failed conversion reports EAGAIN here, not ENOMEM.
extern "C" MBKIT_API int u8rename(const char *old_path, const char *new_path) {
    if (!frame::utf8_mode()) return win::rename(old_path, new_path);
    if (any_null({old_path, new_path})) return fail_with(EINVAL, -1);
    WideStringHolder wide_old, wide_new;
    wide_old.convert(old_path);
    wide_new.convert(new_path);
    if (any_failed({&wide_old, &wide_new})) return fail_with(EAGAIN, -1);
    return win::_wrename(wide_old.text(), wide_new.text());
}
