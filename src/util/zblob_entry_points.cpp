// The eight compressed-blob entry points: every pairing of memory or
// descriptor source with memory or descriptor sink, in both directions.
#include "mbkit/zblob.h"

#include "util/zblob_job.h"

using mbkit::zblob::JobRequest;
using mbkit::zblob::Mode;
using mbkit::zblob::run_job;

// Packs the arguments of each entry point into a JobRequest and hands back the result of run_job
// unchanged; no work is done here. The initializers are positional: mode, level, source and
// destination descriptor, input data and length, then the two output pointers. Source and
// destination descriptor are both int, so swapping them would still compile.
extern "C" MBKIT_API int zblobcompressfd2fd(int level, int src_fd, int dst_fd) {
    return run_job(
        JobRequest{Mode::kCompress, level, src_fd, dst_fd, nullptr, 0, nullptr, nullptr});
}

extern "C" MBKIT_API int zblobuncompressfd2fd(int src_fd, int dst_fd) {
    return run_job(JobRequest{Mode::kDecompress, 0, src_fd, dst_fd, nullptr, 0, nullptr, nullptr});
}

// The descriptor slots are filled with 0, which is also a valid descriptor number, so 0 there does
// not by itself mean "no descriptor".
extern "C" MBKIT_API int zblobcompressmem2mem(int level, const void *data, int len, void **out,
                                              int *out_len) {
    return run_job(JobRequest{Mode::kCompress, level, 0, 0, data, len, out, out_len});
}

extern "C" MBKIT_API int zblobuncompressmem2mem(const void *data, int len, void **out,
                                                int *out_len) {
    return run_job(JobRequest{Mode::kDecompress, 0, 0, 0, data, len, out, out_len});
}

extern "C" MBKIT_API int zblobcompressfd2mem(int level, int src_fd, void **out, int *out_len) {
    return run_job(JobRequest{Mode::kCompress, level, src_fd, 0, nullptr, 0, out, out_len});
}

// Decompression takes no level, so that slot is 0.
extern "C" MBKIT_API int zblobuncompressfd2mem(int src_fd, void **out, int *out_len) {
    return run_job(JobRequest{Mode::kDecompress, 0, src_fd, 0, nullptr, 0, out, out_len});
}

extern "C" MBKIT_API int zblobcompressmem2fd(int level, const void *data, int len, int dst_fd) {
    return run_job(JobRequest{Mode::kCompress, level, 0, dst_fd, data, len, nullptr, nullptr});
}

// The descriptor goes into the fourth slot, the destination; the third, the source, stays 0
// because the input is in memory.
extern "C" MBKIT_API int zblobuncompressmem2fd(const void *data, int len, int dst_fd) {
    return run_job(JobRequest{Mode::kDecompress, 0, 0, dst_fd, data, len, nullptr, nullptr});
}
