// zlib's deflate and inflate driven over a ByteSource and a ByteSink, in the
// canonical streaming loop: refill input when it runs dry, offer output room,
// run the coder, drain what it produced, until the stream ends.
#include "util/zblob_coder.h"

#include <zlib.h>

#include "util/zblob_format.h"

namespace mbkit::zblob {

namespace {

constexpr int kRawWindowBits = -15;  // negative: no zlib header, no Adler-32
constexpr int kMemLevel = 8;

int zlib_failure(int ret) {
    return ret == Z_MEM_ERROR ? kNoMemory : kStreamError;
}

// Ends the stream (deflateEnd or inflateEnd) on every way out of the step.
template <int (*End)(z_streamp)>
class StreamGuard {
  public:
    explicit StreamGuard(z_stream &zs) : zs_(zs) {}
    ~StreamGuard() { End(&zs_); }
    StreamGuard(const StreamGuard &) = delete;
    StreamGuard &operator=(const StreamGuard &) = delete;

  private:
    z_stream &zs_;
};

using DeflateGuard = StreamGuard<deflateEnd>;
using InflateGuard = StreamGuard<inflateEnd>;

// Runs code (deflate or inflate) until it reports the end of the stream.
// Output is checksummed into *out_crc when that is not null. A call that
// neither consumes nor produces anything means the room or the input is
// used up before the stream's end.
int pump(z_stream &zs, ByteSource &source, ByteSink &sink, int (*code)(z_streamp, int),
         uint32_t *out_crc) {
    for (;;) {
        if (int r = source.feed(zs); r != kOk) return r;
        const int flush = source.exhausted() ? Z_FINISH : Z_NO_FLUSH;
        sink.offer(zs);
        const uLong in_before = zs.total_in;
        const uLong out_before = zs.total_out;
        const int ret = code(&zs, flush);
        if (int r = sink.take(zs, out_crc); r != kOk) return r;
        if (ret == Z_STREAM_END) return kOk;
        if (ret != Z_OK && ret != Z_BUF_ERROR) return zlib_failure(ret);
        if (zs.total_in == in_before && zs.total_out == out_before) return kStreamError;
    }
}

}  // namespace

int compress_stream(ByteSource &source, int level, ByteSink &sink) {
    if (!source.ready() || !sink.ready()) return kNoMemory;
    z_stream zs{};
    const int init =
        deflateInit2(&zs, level, Z_DEFLATED, kRawWindowBits, kMemLevel, Z_DEFAULT_STRATEGY);
    if (init != Z_OK) return zlib_failure(init);
    DeflateGuard guard(zs);
    if (int r = pump(zs, source, sink, deflate, nullptr); r != kOk) return r;
    uint8_t trailer[kTrailerSize];
    store_le32(trailer, source.crc());
    return sink.put(trailer, sizeof trailer);
}

int decompress_stream(const uint8_t *input, uint64_t length, ByteSink &sink) {
    if (!sink.ready()) return kNoMemory;
    z_stream zs{};
    const int init = inflateInit2(&zs, kRawWindowBits);
    if (init != Z_OK) return zlib_failure(init);
    InflateGuard guard(zs);
    ByteSource source = ByteSource::memory(input, length, false);
    uint32_t crc = 0;
    if (int r = pump(zs, source, sink, inflate, &crc); r != kOk) return r;
    // The check value follows the last block; zlib leaves it unconsumed.
    if (zs.avail_in < kTrailerSize) return kStreamError;
    return load_le32(zs.next_in) == crc ? kOk : kStreamError;
}

}  // namespace mbkit::zblob
