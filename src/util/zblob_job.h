// The one job routine behind the eight blob entry points.
#pragma once

#include <cstdint>

namespace mbkit::zblob {

enum class Mode { kCompress = 1, kDecompress = 2 };

// One call's request. A descriptor of 0 means there is none: the source is
// then data/length and the sink out/out_length.
struct JobRequest {
    Mode mode;
    int level;  // 1 to 9; anything else compresses at 6
    int source_fd;
    int sink_fd;
    const void *data;
    int length;
    void **out;
    int *out_length;
};

// Runs the job and returns its result code (util/zblob_format.h).
//
// Postconditions:
// - A memory sink receives the buffer the job allocated (malloc family; the
//   caller frees it) and its length, also together with kShortOutput,
//   kStreamError and kNoMemory. kBadArgument, kDescriptorError from a seek or
//   file status, and a failed header read return before anything is handed
//   back: out and out_length are then untouched.
// - A source that is not a blob (shorter than the header, or wrong magic)
//   gives kOk with nothing produced; a memory sink receives null and 0.
// - Compression to a descriptor rewinds the sink and overwrites from offset 0
//   without truncating; decompression to a descriptor writes at its position.
// - Compression from a descriptor takes the rest of the file from its current
//   position; decompression from a descriptor takes the whole file.
// - Descriptor trouble fails the job: a read that finds the file shorter than
//   its size gives kStreamError, a failing read or write kDescriptorError.
int run_job(const JobRequest &request);

}  // namespace mbkit::zblob
