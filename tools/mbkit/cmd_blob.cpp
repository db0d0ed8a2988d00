// mbkit blob: compress files into compressed blobs and back.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "atomic_output.h"
#include "commands.h"
#include "mbkit/zblob.h"
#include "options.h"
#include "util/zblob_format.h"

namespace mbkit::tool {

namespace {

constexpr const char *kHelp =
    "usage: mbkit blob compress [-l LEVEL] IN OUT\n"
    "       mbkit blob decompress IN OUT\n\n"
    "Compresses IN into a compressed blob (an 8-byte header with the length,\n"
    "raw DEFLATE data, a CRC-32 of the data) written to OUT, or decompresses\n"
    "the blob IN into OUT. IN and OUT are file names, or '-' for standard\n"
    "input and standard output.\n\n"
    "Options:\n"
    "  -l LEVEL   compression level, 1 (fastest) to 9 (smallest); default 6\n"
    "  -h, --help show this help\n\n"
    "Exit status: 0 done, 1 a file failed, 2 usage.\n";

constexpr OptionSpec kOptions[] = {{"level", 'l', true}, {"help", 'h', false}};

struct Options {
    bool compress = true;
    int level = 6;
    std::string in, out;
};

// Parses the arguments; returns -1 to go on, else the exit status.
int parse(const Args &args, Options &o) {
    ParsedArgs parsed;
    if (int status = parse_command("blob", args, kOptions, kHelp, parsed); status >= 0)
        return status;
    for (const ParsedOption &opt : parsed.options) {
        if (std::strcmp(opt.spec->long_name, "level") != 0) continue;
        const std::string &v = opt.value;
        // Exactly one digit passes: "10" fails on its length and "0" on its range, while "9" gives
        // 9. If -l is repeated, the last value holds.
        if (v.size() != 1 || v[0] < '1' || v[0] > '9')
            return usage_error("blob", "level must be 1 to 9, not '" + v + "'");
        o.level = v[0] - '0';
    }
    const std::vector<std::string> &operands = parsed.operands;
    if (operands.empty()) return usage_error("blob", "missing compress or decompress");
    if (operands[0] != "compress" && operands[0] != "decompress")
        return usage_error("blob", "unknown action '" + operands[0] + "'");
    if (operands.size() != 3) return usage_error("blob", "expected IN and OUT");
    // o.level starts at 6 and so cannot tell whether -l was given; the parsed options can.
    if (operands[0] == "decompress" && has_option(parsed, "level"))
        return usage_error("blob", "-l goes with compress");
    o.compress = operands[0] == "compress";
    o.in = operands[1];
    o.out = operands[2];
    return -1;
}

std::string display(const std::string &path, bool input) {
    if (path != "-") return path;
    return input ? "standard input" : "standard output";
}

// Reads errno as it is now, so callers that clean up first must save and restore it.
std::string os_error() {
    return std::strerror(errno);
}

bool is_regular(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// A descriptor the command opened, closed on every way out. The blob
// functions take descriptor 0 for "none", so a file never gets it.
class File {
  public:
    File() = default;
    ~File() {
        // Descriptors 0 to 2 are left open, so an adopted standard input is not closed here.
        if (fd_ > 2) ::close(fd_);
    }
    File(const File &) = delete;
    File &operator=(const File &) = delete;

    bool open(const std::string &path, int flags) {
        fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
        // The system hands out the lowest free descriptor, so this is 0 when standard input is
        // closed. The copy is requested from 3 up; if that fails, moved is -1 and open() returns
        // false.
        if (fd_ == 0) {
            const int moved = ::fcntl(0, F_DUPFD_CLOEXEC, 3);
            ::close(0);
            fd_ = moved;
        }
        return fd_ >= 0;
    }
    void adopt(int fd) { fd_ = fd; }
    int fd() const { return fd_; }
    bool regular() const { return is_regular(fd_); }

  private:
    int fd_ = -1;
};

// Appends until read() returns 0, the end of input. An interrupted call is repeated; after any
// other error, data keeps what had arrived and errno tells the cause.
bool read_all(int fd, std::vector<uint8_t> &data) {
    uint8_t buf[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        data.insert(data.end(), buf, buf + got);
    }
}

bool write_all(int fd, const uint8_t *p, size_t n) {
    while (n > 0) {
        // A pipe or terminal may take only part of the bytes, so the loop goes on with the rest.
        const ssize_t put = ::write(fd, p, n);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        p += put;
        n -= static_cast<size_t>(put);
    }
    return true;
}

// The source of a job: a regular file by descriptor, or everything read
// from standard input or another unseekable file.
struct Source {
    File file;
    bool in_memory = false;
    std::vector<uint8_t> data;
};

int open_source(const Options &o, Source &src) {
    const std::string name = display(o.in, true);
    if (o.in == "-") {
        src.file.adopt(0);
    } else if (!src.file.open(o.in, O_RDONLY)) {
        return failure("blob", name, "cannot open: " + os_error());
    }
    // Standard input is read into memory even when it is redirected from a regular file; only a
    // named regular file is used by descriptor.
    if (o.in != "-" && src.file.regular()) return 0;
    src.in_memory = true;
    if (!read_all(src.file.fd(), src.data))
        return failure("blob", name, "cannot read: " + os_error());
    // The blob functions take lengths as int. This limit is what makes the casts in run_job() and
    // compress_via_memory() keep the value.
    if (src.data.size() > INT_MAX)
        return failure("blob", name, "too large for a blob (2 GiB at most)");
    return 0;
}

bool same_file(const Source &src, const std::string &out) {
    struct stat a {
    }, b{};
    // Device and inode identify the file itself, so a hard link or symbolic link to the input is
    // caught as well. An OUT that does not exist fails stat() and counts as different. Input held
    // in memory has been read to its end and needs no comparison.
    return !src.in_memory && ::fstat(src.file.fd(), &a) == 0 && ::stat(out.c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool is_blob(const Source &src) {
    uint8_t h[zblob::kHeaderSize];
    if (src.in_memory) {
        return src.data.size() >= sizeof h && zblob::has_blob_magic(src.data.data());
    }
    // pread() leaves the file offset alone, so decompression still starts where the descriptor
    // stood. A file shorter than the header gives a smaller count and is no blob.
    return ::pread(src.file.fd(), h, sizeof h, 0) == sizeof h && zblob::has_blob_magic(h);
}

std::string describe(int rc, const Options &o) {
    switch (rc) {
        case zblob::kShortOutput:
            return "damaged blob: it holds fewer bytes than its header declares";
        case zblob::kStreamError:
            return o.compress ? "the input ended early (changed while it was read)"
                              : "damaged blob: bad compressed data or check value, or truncated";
        case zblob::kNoMemory:
            return "not enough memory";
        case zblob::kDescriptorError:
            // Depends on errno still being that of the failed job.
            return "read, write or seek failed: " + os_error();
        default:
            return "failed with code " + std::to_string(rc);
    }
}

// A failed write of the finished blob, told apart from the library's own
// descriptor failures so that the message names the output.
constexpr int kOutputWriteFailed = -1;

// Compresses into a memory blob, then writes it: for outputs that cannot be
// rewound (standard output, pipes).
int compress_via_memory(const Options &o, const Source &src, int out_fd) {
    void *blob = nullptr;
    int len = 0;
    int rc = src.in_memory
                 ? zblobcompressmem2mem(o.level, src.data.data(), int(src.data.size()), &blob, &len)
                 : zblobcompressfd2mem(o.level, src.file.fd(), &blob, &len);
    // The blob is written only if compression succeeded, so a failed compression sends nothing to
    // the output.
    if (rc == 0 && !write_all(out_fd, static_cast<uint8_t *>(blob), size_t(len))) {
        rc = kOutputWriteFailed;
    }
    // The caller builds its message from errno after this returns, and free() may change it.
    const int saved = errno;
    std::free(blob);
    errno = saved;
    return rc;
}

int run_job(const Options &o, const Source &src, int out_fd) {
    const int in_len = static_cast<int>(src.data.size());
    if (o.compress) {
        // Only compression takes the way through memory; decompression writes straight to out_fd,
        // whatever kind of file it is. Standard output redirected to a regular file counts as
        // regular here.
        if (!is_regular(out_fd)) return compress_via_memory(o, src, out_fd);
        return src.in_memory ? zblobcompressmem2fd(o.level, src.data.data(), in_len, out_fd)
                             : zblobcompressfd2fd(o.level, src.file.fd(), out_fd);
    }
    return src.in_memory ? zblobuncompressmem2fd(src.data.data(), in_len, out_fd)
                         : zblobuncompressfd2fd(src.file.fd(), out_fd);
}

// The blob functions take descriptor 0 for "none": with standard input
// closed, /dev/null holds it so that the output file gets another one.
void reserve_descriptor_zero() {
    // open() returns the lowest free descriptor, which is 0 in this case. It is deliberately not
    // closed, since it must hold the place while the job runs.
    if (::fcntl(0, F_GETFD) == -1 && errno == EBADF) ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

// OUT is written through the tool's atomic output: a failed job leaves an
// existing OUT as it was and no partial file behind.
int blob(const Options &o) {
    Source src;
    if (int rc = open_source(o, src); rc != 0) return rc;
    const std::string in_name = display(o.in, true);
    // Tested before any output is opened, so a wrong input leaves OUT untouched.
    if (!o.compress && !is_blob(src)) return failure("blob", in_name, "not a compressed blob");
    if (o.out == "-") {
        // The job writes to descriptor 1 directly, so text still in the stdio buffer has to go out
        // first to keep its place.
        std::fflush(stdout);
        int rc = run_job(o, src, 1);
        if (rc == kOutputWriteFailed) return failure("blob", "standard output", os_error());
        return rc == 0 ? 0 : failure("blob", in_name, describe(rc, o));
    }
    if (same_file(src, o.out))
        return failure("blob", o.out, "is the input file; choose another output");
    // Has to come before out.open(), which could otherwise be given descriptor 0 for the output.
    reserve_descriptor_zero();
    AtomicOutput out;
    if (!out.open(o.out)) return failure("blob", o.out, "cannot create: " + os_error());
    // The job writes through the descriptor and bypasses the stdio stream, whose buffer stays
    // empty; the stream is there for commit() to close. Descriptor 0 would mean "none" to the blob
    // functions, so it is refused along with -1.
    int fd = ::fileno(out.stream());
    int rc = fd > 0 ? run_job(o, src, fd) : zblob::kDescriptorError;
    if (rc != 0) {
        // discard() closes and unlinks, which may change errno before the message is made.
        const int saved = errno;
        out.discard();
        errno = saved;
        if (rc == kOutputWriteFailed) return failure("blob", o.out, "cannot write: " + os_error());
        return failure("blob", in_name, describe(rc, o));
    }
    // Until this succeeds, a regular OUT still has its old content. Closing or renaming can fail
    // even after a job that returned 0, so the result decides the exit status.
    if (!out.commit()) return failure("blob", o.out, "cannot write: " + os_error());
    return 0;
}

}  // namespace

int cmd_blob(const Args &args) {
    Options o;
    if (int rc = parse(args, o); rc >= 0) return rc;
    return blob(o);
}

}  // namespace mbkit::tool
