// The blob reader over arbitrary bytes, from memory and from a descriptor,
// into memory and into a descriptor: no crash, a success hands back exactly
// a length and buffer that agree, and a declared length the stream cannot
// hold fails before anything is sized for it (no throttling needed).
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "mbkit/zblob.h"

namespace {

int g_src = -1, g_dst = -1;

void check_memory_result(int rc, void *out, int out_len) {
    if (rc == 0 && (out_len < 0 || (out_len > 0 && out == nullptr))) std::abort();
    std::free(out);
}

bool load(int fd, const uint8_t *data, size_t size) {
    if (ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0) return false;
    return write(fd, data, size) == static_cast<ssize_t>(size) && lseek(fd, 0, SEEK_SET) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    g_src = memfd_create("blob-src", 0);
    g_dst = memfd_create("blob-dst", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 20)) return 0;
    void *out = nullptr;
    int out_len = -1;
    int rc = zblobuncompressmem2mem(data, static_cast<int>(size), &out, &out_len);
    check_memory_result(rc, out, out_len);
    if (g_src < 0 || g_dst < 0 || !load(g_src, data, size)) return 0;
    out = nullptr;
    out_len = -1;
    rc = zblobuncompressfd2mem(g_src, &out, &out_len);
    check_memory_result(rc, out, out_len);
    if (ftruncate(g_dst, 0) == 0) (void)zblobuncompressfd2fd(g_src, g_dst);
    if (ftruncate(g_dst, 0) == 0) (void)zblobuncompressmem2fd(data, static_cast<int>(size), g_dst);
    return 0;
}
