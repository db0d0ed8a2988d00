// The definition-file rename of a file by path, through a temporary scratch
// file created exclusively (it holds whole definitions) and removed on every
// path.
#include <cstdio>

#include "frame/file_guard.h"
#include "frame/winsvc.h"
#include "mbkit/defrename.h"

namespace {

// A temporary file removed when the scope ends.
struct TempName {
    char name[MAX_PATH + 1] = {};
    ~TempName() {
        if (name[0] != '\0') mbkit::win::remove(name);
    }
};

}  // namespace

extern "C" MBKIT_API unsigned char defrenamefile(const char *path, const char *server) {
    namespace win = mbkit::win;
    if (path == nullptr || server == nullptr) return 0;
    mbkit::frame::FileGuard input(win::fopen(path, "r+"));
    if (!input || win::fseek(input.get(), 0, SEEK_SET) != 0) return 0;
    TempName temp;
    if (win::GetTempFileNameA(nullptr, "EXP", 0, temp.name) == 0) {
        temp.name[0] = '\0';
        return 0;
    }
    mbkit::frame::FileGuard scratch(win::fopen(temp.name, "w+t"));
    if (!scratch) return 0;
    return defrenamestreams(input.get(), scratch.get(), path, server);
}
