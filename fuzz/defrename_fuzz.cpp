// The definition-file rename over arbitrary files: the first byte chooses
// the native codeset, the bytes up to the first line feed are the server
// name, the rest is the file. The input stream is a temporary file, so the
// copy back and its truncation run too.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "frame/winsvc.h"
#include "mbkit/codeset.h"
#include "mbkit/defrename.h"

namespace {

constexpr int kCodesets[] = {65, 5, 4, 0};

int truncate_descriptor(int fd, long size) {
    return ftruncate(fd, size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 2) return 0;
    mbsetcodeset(kCodesets[data[0] % 4]);
    std::string rest(reinterpret_cast<const char *>(data + 1), size - 1);
    std::size_t lf = rest.find('\n');
    if (lf == std::string::npos || lf > 64) return 0;
    std::string server = rest.substr(0, lf);
    if (server.find('\0') != std::string::npos) return 0;
    std::string file = rest.substr(lf + 1);

    mbkit::win::ScopedService<int (*)(int, long)> chsize(&mbkit::win::Services::_chsize,
                                                         truncate_descriptor);
    FILE *in = std::tmpfile();
    FILE *scratch = std::tmpfile();
    if (in != nullptr && scratch != nullptr) {
        std::fwrite(file.data(), 1, file.size(), in);
        std::rewind(in);
        defrenamestreams(in, scratch, nullptr, server.c_str());
    }
    if (in != nullptr) std::fclose(in);
    if (scratch != nullptr) std::fclose(scratch);
    return 0;
}
