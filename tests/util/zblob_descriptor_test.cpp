// Blobs from and to file descriptors: the same bytes as memory jobs,
// descriptor positions before and after, and failures of the descriptor
// calls (real ones: pipes, /dev/full; injected ones through the runtime seam).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "blob_files.h"
#include "frame/winsvc.h"
#include "mbkit/zblob.h"

namespace {

using mbkit::test::Bytes;
using mbkit::test::HandedBack;
using mbkit::test::TempFile;
namespace win = mbkit::win;

// Supplies the reference bytes for the descriptor jobs. It uses level 6, and the descriptor calls
// must pass the same level for their output to match.
Bytes mem_compress(const Bytes &in) {
    void *out = nullptr;
    int len = 0;
    EXPECT_EQ(zblobcompressmem2mem(6, in.data(), static_cast<int>(in.size()), &out, &len), 0);
    HandedBack owned(static_cast<uint8_t *>(out));
    return Bytes(owned.get(), owned.get() + len);
}

// Wraps the buffer a job handed back and returns a copy of its bytes. A null out gives an empty
// result without looking at len, so it can also be called after a job that handed back nothing.
Bytes take(void *out, int len) {
    HandedBack owned(static_cast<uint8_t *>(out));
    return out ? Bytes(owned.get(), owned.get() + len) : Bytes{};
}

// Both pairing tests run each entry through three descriptor routes; the empty entry brings the
// zero-length case into all of them.
const Bytes kInputs[] = {mbkit::test::bytes_of("abc"), Bytes{}, mbkit::test::noise(1000),
                         mbkit::test::sample_text(300000), mbkit::test::noise(400000)};

TEST(BlobDescriptor, EveryPairingWritesTheSameBlob) {
    for (const Bytes &in : kInputs) {
        const Bytes blob = mem_compress(in);
        const int n = static_cast<int>(in.size());
        {
            // Each route gets fresh files, so no position or content carries over from the route
            // before.
            TempFile sink;
            EXPECT_EQ(zblobcompressmem2fd(6, in.data(), n, sink.fd()), 0);
            EXPECT_EQ(sink.content(), blob) << "mem2fd " << n;
        }
        {
            TempFile src(in);
            void *out = nullptr;
            int len = 0;
            EXPECT_EQ(zblobcompressfd2mem(6, src.fd(), &out, &len), 0);
            EXPECT_EQ(take(out, len), blob) << "fd2mem " << n;
        }
        {
            TempFile src(in), sink;
            EXPECT_EQ(zblobcompressfd2fd(6, src.fd(), sink.fd()), 0);
            EXPECT_EQ(sink.content(), blob) << "fd2fd " << n;
        }
    }
}

TEST(BlobDescriptor, EveryPairingDecompresses) {
    for (const Bytes &in : kInputs) {
        const Bytes blob = mem_compress(in);
        const int n = static_cast<int>(blob.size());
        {
            TempFile sink;
            EXPECT_EQ(zblobuncompressmem2fd(blob.data(), n, sink.fd()), 0);
            EXPECT_EQ(sink.content(), in);
        }
        {
            TempFile src(blob);
            void *out = nullptr;
            // Starts at -1 so that the length 0 of the empty input has to be stored by the call.
            int len = -1;
            EXPECT_EQ(zblobuncompressfd2mem(src.fd(), &out, &len), 0);
            EXPECT_EQ(take(out, len), in);
        }
        {
            TempFile src(blob), sink;
            EXPECT_EQ(zblobuncompressfd2fd(src.fd(), sink.fd()), 0);
            EXPECT_EQ(sink.content(), in);
        }
    }
}

TEST(BlobDescriptor, CompressionTakesTheRestOfTheSourceAndOverwritesTheSink) {
    const Bytes file = mbkit::test::sample_text(10000);
    const Bytes rest(file.begin() + 4000, file.end());
    const Bytes blob = mem_compress(rest);
    TempFile src(file);
    // Compression reads from the current position, so only the last 6000 of the 10000 bytes belong
    // in the blob. That is why the expected blob is made from rest.
    src.seek(4000);
    const Bytes junk(blob.size() + 500, 0xEE);
    TempFile sink(junk);
    // This position must have no effect: the sink is rewound and the blob starts at offset 0. The
    // junk is 500 bytes longer than the blob, so its tail shows whether the file was truncated.
    sink.seek(123);

    ASSERT_EQ(zblobcompressfd2fd(6, src.fd(), sink.fd()), 0);
    EXPECT_EQ(src.position(), 10000);
    EXPECT_EQ(sink.position(), static_cast<off_t>(blob.size()));
    const Bytes written = sink.content();
    ASSERT_EQ(written.size(), junk.size());  // not truncated
    EXPECT_TRUE(std::equal(blob.begin(), blob.end(), written.begin()));
    EXPECT_EQ(written.back(), 0xEE);

    // Positioned at or past the end, nothing is left to compress.
    src.seek(20000);
    void *out = nullptr;
    int len = 0;
    ASSERT_EQ(zblobcompressfd2mem(6, src.fd(), &out, &len), 0);
    EXPECT_EQ(take(out, len), mem_compress({}));
}

TEST(BlobDescriptor, DecompressionReadsTheWholeSourceAndWritesAtTheSinkPosition) {
    const Bytes in = mbkit::test::sample_text(5000);
    TempFile src(mem_compress(in));
    // Decompression treats positions the other way round from compression: the source is rewound,
    // so this offset is ignored, while the sink is written from where it stands.
    src.seek(3);
    TempFile sink(mbkit::test::bytes_of("prefix:"));
    sink.seek(7);

    ASSERT_EQ(zblobuncompressfd2fd(src.fd(), sink.fd()), 0);
    EXPECT_EQ(src.position(), static_cast<off_t>(mem_compress(in).size()));
    EXPECT_EQ(sink.position(), 7 + 5000);
    Bytes expected = mbkit::test::bytes_of("prefix:");
    expected.insert(expected.end(), in.begin(), in.end());
    EXPECT_EQ(sink.content(), expected);
}

TEST(BlobDescriptor, SourceThatIsNotABlobProducesNothing) {
    // The first source is one byte shorter than the 8-byte header; the second is long enough but
    // does not begin with the blob's magic bytes.
    TempFile seven(Bytes(7, 0x1F)), other(mbkit::test::bytes_of("plain text, no blob"));
    TempFile sink;
    for (const TempFile *src : {&seven, &other}) {
        void *out = reinterpret_cast<void *>(1);
        int len = -1;
        // A source that is not a blob is no error: the result is 0 with a null buffer and length
        // 0. A caller has to look at out to tell this from an empty blob, which does hand back a
        // buffer.
        EXPECT_EQ(zblobuncompressfd2mem(src->fd(), &out, &len), 0);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(len, 0);
        EXPECT_EQ(zblobuncompressfd2fd(src->fd(), sink.fd()), 0);
    }
    EXPECT_TRUE(sink.content().empty());
}

// ---- descriptors that cannot seek, or whose writes fail ----

struct Pipe {
    // -1 marks an end that is not open, and the destructor skips it.
    int fd[2] = {-1, -1};
    Pipe() { EXPECT_EQ(pipe(fd), 0); }
    ~Pipe() {
        for (int f : fd)
            if (f >= 0) close(f);
    }
    // Closes one end early. Storing -1 keeps the destructor from closing the same number again,
    // when it could already belong to another descriptor.
    void close_end(int i) {
        close(fd[i]);
        fd[i] = -1;
    }
};

// Writing to a pipe without a reader raises SIGPIPE, which by default ends the process. While an
// object of this class lives the signal is ignored and write returns -1 instead; the destructor
// puts the earlier handler back.
class IgnoreSigpipe {
  public:
    IgnoreSigpipe() { saved_ = std::signal(SIGPIPE, SIG_IGN); }
    ~IgnoreSigpipe() { std::signal(SIGPIPE, saved_); }

  private:
    void (*saved_)(int);
};

TEST(BlobDescriptor, UnseekableDescriptorsFailBeforeAnythingIsHandedBack) {
    const Bytes blob = mem_compress(mbkit::test::bytes_of("abc"));
    Pipe p;
    // Recognizable values, compared after the failing calls to show that none of them stored a
    // result.
    void *out = reinterpret_cast<void *>(0x99);
    int len = 99;
    EXPECT_EQ(zblobcompressfd2mem(6, p.fd[0], &out, &len), 3009);
    EXPECT_EQ(zblobuncompressfd2mem(p.fd[0], &out, &len), 3009);
    // This must fail before any byte is written, because the read further down expects "abc" to be
    // the first thing in the pipe.
    EXPECT_EQ(zblobcompressmem2fd(6, "abc", 3, p.fd[1]), 3009);  // the sink is rewound
    EXPECT_EQ(zblobcompressfd2mem(6, -1, &out, &len), 3009);
    EXPECT_EQ(zblobuncompressfd2mem(-1, &out, &len), 3009);
    EXPECT_EQ(out, reinterpret_cast<void *>(0x99));
    EXPECT_EQ(len, 99);
    // Decompression writes at the sink's position: a pipe is a fine sink.
    EXPECT_EQ(zblobuncompressmem2fd(blob.data(), static_cast<int>(blob.size()), p.fd[1]), 0);
    char got[4] = {};
    EXPECT_EQ(read(p.fd[0], got, 3), 3);
    EXPECT_STREQ(got, "abc");
}

TEST(BlobDescriptor, FailingWritesFailTheJob) {
    const Bytes in = mbkit::test::noise(300000);
    const Bytes blob = mem_compress(in);
    const int n = static_cast<int>(blob.size());
    // On Linux each write to this device fails with ENOSPC. Where it cannot be opened, this part
    // is skipped.
    if (int full = open("/dev/full", O_WRONLY); full >= 0) {
        EXPECT_EQ(zblobcompressmem2fd(6, in.data(), static_cast<int>(in.size()), full), 3009);
        EXPECT_EQ(zblobuncompressmem2fd(blob.data(), n, full), 3009);
        close(full);
    }
    IgnoreSigpipe quiet;
    Pipe p;
    // With the read end closed, writing fails with EPIPE. The signal has to be ignored before the
    // job starts.
    p.close_end(0);
    EXPECT_EQ(zblobuncompressmem2fd(blob.data(), n, p.fd[1]), 3009);
}

// ---- injected descriptor behaviour ----

struct Fault {
    // fake_read takes this as an absolute file offset and compares it with the descriptor's
    // position. fake_write takes it as an allowance that shrinks with each write, whichever
    // descriptor is written.
    long long budget = -1;  // bytes until the fault strikes; -1: never
    ssize_t per_call = 0;   // largest transfer per call; 0: no limit
    bool shrink = false;    // reads: the file is cut at the budget instead of failing
    int fail_fstat = 0;
} g_fault;

size_t limit(size_t count) {
    if (g_fault.per_call > 0 && count > size_t(g_fault.per_call)) count = g_fault.per_call;
    return count;
}

// Stands in for the read service. It applies the per-call cap first and the budget second, then
// calls the real read, so position and end of file behave as usual.
int fake_read(int fd, void *buf, unsigned count_in) {
    size_t count = count_in;
    count = limit(count);
    if (g_fault.budget >= 0) {
        // Moving by 0 from the current position only asks where the descriptor stands.
        const off_t at = lseek(fd, 0, SEEK_CUR);
        if (g_fault.shrink) {
            // The cut happens on the first read, wherever that read starts. Setting the budget to
            // -1 makes it happen once; later reads run normally and meet the early end of file.
            if (ftruncate(fd, g_fault.budget) != 0) return -1;
            g_fault.budget = -1;
        } else if (at + off_t(count) > g_fault.budget) {
            // A request that would cross the budget fails as a whole: with a budget of 4, asking
            // for 8 bytes at offset 0 gives an error, not 4 bytes. The count asked for decides,
            // even if the file ends sooner.
            errno = EIO;
            return -1;
        }
    }
    return static_cast<int>(read(fd, buf, count));
}

int fake_write(int fd, const void *buf, unsigned count_in) {
    size_t count = count_in;
    count = limit(count);
    if (g_fault.budget >= 0) {
        if (g_fault.budget < (long long)count) {
            errno = ENOSPC;
            return -1;
        }
        // The allowance covers all writes together: with 10, a write of 8 leaves 2, and a
        // following write of 4 fails without writing anything.
        g_fault.budget -= count;
    }
    return static_cast<int>(write(fd, buf, count));
}

int fake_fstat(int fd, struct _stat64i32 *st) {
    if (g_fault.fail_fstat) {
        errno = EBADF;
        return -1;
    }
    // Forwards through platform_services(), since a call through the slot this function replaces
    // would come straight back here.
    return win::platform_services()._fstat64i32(fd, st);
}

// The members name the three services and the fakes that replace them. googletest builds a new
// fixture object for each test, and g_fault is cleared at both ends because it is global and would
// otherwise carry a fault into the next test.
class InjectedIo : public ::testing::Test {
  protected:
    InjectedIo() { g_fault = Fault{}; }
    ~InjectedIo() override { g_fault = Fault{}; }

  private:
    win::ScopedService<int (*)(int, void *, unsigned)> read_{&win::Services::_read, fake_read};
    win::ScopedService<int (*)(int, const void *, unsigned)> write_{&win::Services::_write,
                                                                    fake_write};
    win::ScopedService<int (*)(int, struct _stat64i32 *)> fstat_{&win::Services::_fstat64i32,
                                                                 fake_fstat};
};

TEST_F(InjectedIo, PartialTransfersAreContinued) {
    const Bytes in = mbkit::test::sample_text(50000);
    const Bytes blob = mem_compress(in);
    // Steps of 1 and 3 split even the 8-byte header, the latter into 3, 3 and 2 bytes, so a short
    // transfer must be continued at the right offset in small fields as well as in the body.
    for (ssize_t step : {1, 3, 4097}) {
        g_fault.per_call = step;
        TempFile src(in), sink, plain;
        EXPECT_EQ(zblobcompressfd2fd(6, src.fd(), sink.fd()), 0) << step;
        EXPECT_EQ(sink.content(), blob) << step;
        sink.seek(0);
        EXPECT_EQ(zblobuncompressfd2fd(sink.fd(), plain.fd()), 0) << step;
        EXPECT_EQ(plain.content(), in) << step;
    }
}

TEST_F(InjectedIo, SourceShrinkingWhileReadFails) {
    const Bytes in = mbkit::test::sample_text(400000);
    const Bytes blob = mem_compress(in);
    struct Row {
        const char *what;
        long long cut;  // length the file is cut to at the first read
        bool compress;
    } rows[] = {
        {"compress: input ends early", 200000, true},
        {"compress: input vanishes", 0, true},
        {"decompress: header cut", 5, false},
        {"decompress: body cut", 1000, false},
    };
    for (const Row &r : rows) {
        TempFile src(r.compress ? in : blob), sink;
        // The cut comes inside the first read, so a size taken before that is still the full one.
        // The row cut to 5 bytes therefore fails with 3006, whereas a file that is 7 bytes long
        // from the start counts as not a blob and gives 0.
        g_fault = Fault{r.cut, 0, true};
        void *out = nullptr;
        int len = 0;
        const int rc = r.compress ? zblobcompressfd2mem(6, src.fd(), &out, &len)
                                  : zblobuncompressfd2mem(src.fd(), &out, &len);
        // Called only to take over a buffer that may come back along with the failure; the copy is
        // dropped.
        take(out, len);
        EXPECT_EQ(rc, 3006) << r.what;
        g_fault = Fault{};
    }
    // A sink descriptor gets the same verdict.
    TempFile src(in), sink;
    g_fault = Fault{1000, 0, true};
    EXPECT_EQ(zblobcompressfd2fd(6, src.fd(), sink.fd()), 3006);
}

TEST_F(InjectedIo, FailingCallsFailTheJob) {
    const Bytes in = mbkit::test::noise(300000);
    const Bytes blob = mem_compress(in);
    // Reads failing with EIO past a given offset of the source.
    for (long long at : {0LL, 4LL, 150000LL}) {
        TempFile src(in), blob_src(blob), sink;
        g_fault = Fault{at};
        EXPECT_EQ(zblobcompressfd2fd(6, src.fd(), sink.fd()), 3009) << at;
        // Set again because writing to the sink uses up the same budget, so the first job may have
        // left less than the offset meant here.
        g_fault = Fault{at};
        EXPECT_EQ(zblobuncompressfd2fd(blob_src.fd(), sink.fd()), 3009) << at;
    }
    // Writes failing after a number of bytes: the header, the body, the trailer.
    for (long long budget : {0LL, 7LL, 100000LL, (long long)blob.size() - 2}) {
        TempFile src(in), sink;
        g_fault = Fault{budget};
        EXPECT_EQ(zblobcompressfd2fd(6, src.fd(), sink.fd()), 3009) << budget;
    }
    // The source is in memory, so the budget acts on writes alone. The last value is one byte
    // short of the output, so the failure strikes at the very end of the data.
    for (long long budget : {0LL, 200000LL, (long long)in.size() - 1}) {
        TempFile sink;
        g_fault = Fault{budget};
        EXPECT_EQ(zblobuncompressmem2fd(blob.data(), int(blob.size()), sink.fd()), 3009);
    }
    g_fault = Fault{};
    // The other fields keep their defaults, so reads and writes work and the failure can only come
    // from the size query.
    g_fault.fail_fstat = 1;
    TempFile src(in), sink;
    void *out = reinterpret_cast<void *>(5);
    int len = 5;
    EXPECT_EQ(zblobcompressfd2mem(6, src.fd(), &out, &len), 3009);
    EXPECT_EQ(zblobuncompressfd2fd(src.fd(), sink.fd()), 3009);
    EXPECT_EQ(out, reinterpret_cast<void *>(5));
}

}  // namespace
