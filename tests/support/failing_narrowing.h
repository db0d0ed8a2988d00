// While an AnsiNarrowingFails object lives, every conversion from UTF-16
// into a code page other than UTF-8 fails as when memory runs out (0 with
// ERROR_NOT_ENOUGH_MEMORY); conversions into UTF-8, which the file system's
// names take, still work.
#pragma once

#include "frame/winsvc.h"

namespace mbkit::test {

class AnsiNarrowingFails {
  public:
    AnsiNarrowingFails() : fake_(&win::Services::WideCharToMultiByte, narrowing) {
        real() = saved_;
    }
    AnsiNarrowingFails(const AnsiNarrowingFails &) = delete;
    AnsiNarrowingFails &operator=(const AnsiNarrowingFails &) = delete;

  private:
    using Fn = decltype(win::Services::WideCharToMultiByte);

    static Fn &real() {
        static Fn fn = nullptr;
        return fn;
    }
    static int narrowing(UINT page, DWORD flags, LPCWSTR src, int src_len, LPSTR dst, int dst_len,
                         LPCSTR default_char, LPBOOL used_default) {
        if (page == CP_UTF8)
            return real()(page, flags, src, src_len, dst, dst_len, default_char, used_default);
        win::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }

    Fn saved_ = win::services().WideCharToMultiByte;
    win::ScopedService<Fn> fake_;
};

}  // namespace mbkit::test
