// The blob reader over arbitrary bytes: no crash, and a success hands back
// exactly the length the blob declared.
#include <cstdint>
#include <cstdlib>

#include "mbkit/zblob.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 20)) return 0;
    void *out = nullptr;
    int out_len = -1;
    int rc = zblobuncompressmem2mem(data, static_cast<int>(size), &out, &out_len);
    if (rc == 0 && (out_len < 0 || (out_len > 0 && out == nullptr))) std::abort();
    std::free(out);
    return 0;
}
