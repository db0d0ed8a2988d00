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

#include "commands.h"
#include "mbkit/zblob.h"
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

struct Options {
    bool compress = true;
    int level = 6;
    std::string in, out;
};

// Parses the arguments; returns -1 to go on, else the exit status.
int parse(const Args &args, Options &o) {
    // Operands are gathered apart from the options, so -l may stand before, between or after the
    // action and the two names.
    std::vector<std::string> operands;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (a == "-l") {
            if (i + 1 == args.size()) return usage_error("blob", "-l needs a level");
            const std::string &v = args[++i];
            // Exactly one digit is accepted, so "10" and "06" are both refused and v[0] - '0'
            // below yields 1 to 9.
            if (v.size() != 1 || v[0] < '1' || v[0] > '9') {
                return usage_error("blob", "level must be 1 to 9, not '" + v + "'");
            }
            o.level = v[0] - '0';
        } else if (a.size() > 1 && a[0] == '-') {
            return usage_error("blob", "unknown option '" + a + "'");
        } else {
            // A lone "-" also lands here, because the option test above asks for a second
            // character.
            operands.push_back(a);
        }
    }
    if (operands.empty()) return usage_error("blob", "missing compress or decompress");
    if (operands[0] != "compress" && operands[0] != "decompress") {
        return usage_error("blob", "unknown action '" + operands[0] + "'");
    }
    if (operands.size() != 3) return usage_error("blob", "expected IN and OUT");
    o.compress = operands[0] == "compress";
    o.in = operands[1];
    o.out = operands[2];
    return -1;
}

std::string display(const std::string &path, bool input) {
    if (path != "-") return path;
    return input ? "standard input" : "standard output";
}

std::string os_error() {
    return std::strerror(errno);
}

// A descriptor the command opened, closed on every way out. The blob
// functions take descriptor 0 for "none", so a file never gets it.
class File {
  public:
    File() = default;
    ~File() {
        // Descriptors 0 to 2 belong to the whole process and may only have been adopted, so they
        // stay open; -1, for no file, is skipped by the same test.
        if (fd_ > 2) ::close(fd_);
    }
    File(const File &) = delete;
    File &operator=(const File &) = delete;

    bool open(const std::string &path, int flags) {
        fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
        if (fd_ == 0) {
            // The system hands out 0 when standard input was closed before the command started.
            // The file is then duplicated to a descriptor of 3 or more and 0 is freed again; if
            // the duplication fails, fd_ becomes -1 and open reports failure.
            const int moved = ::fcntl(0, F_DUPFD_CLOEXEC, 3);
            ::close(0);
            fd_ = moved;
        }
        return fd_ >= 0;
    }
    void adopt(int fd) { fd_ = fd; }
    int fd() const { return fd_; }
    bool regular() const {
        struct stat st {};
        return fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
    }
    // Closes a file the command created and reports whether that worked.
    bool close() {
        const int fd = fd_;
        // Forgetting the descriptor before it is closed keeps the destructor from closing the same
        // number again, even when the close fails. Standard streams are left open and count as
        // success.
        fd_ = -1;
        return fd <= 2 || ::close(fd) == 0;
    }

  private:
    int fd_ = -1;
};

// Appends up to 64 KiB per call until read returns 0 at the end of input. A call interrupted by a
// signal is repeated; another error returns false with errno set and leaves in data what was read
// before it.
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

// A pipe or terminal may take fewer bytes than offered, so the loop goes on from what was
// accepted: if 60 of 100 bytes are taken, the next call offers the remaining 40. A result of 0
// counts as failure, since repeating it could loop without end.
bool write_all(int fd, const uint8_t *p, size_t n) {
    while (n > 0) {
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
    // False means the blob functions read the descriptor themselves and data stays empty.
    bool in_memory = false;
    std::vector<uint8_t> data;
};

// Returns 0 when src is ready, otherwise the status of the reported failure. Standard input is
// read into memory even when it is redirected from a regular file, because its descriptor 0 would
// mean "none" to the blob functions.
int open_source(const Options &o, Source &src) {
    const std::string name = display(o.in, true);
    if (o.in == "-") {
        src.file.adopt(0);
    } else if (!src.file.open(o.in, O_RDONLY)) {
        return failure(name, "cannot open: " + os_error());
    }
    if (o.in != "-" && src.file.regular()) return 0;
    src.in_memory = true;
    if (!read_all(src.file.fd(), src.data)) return failure(name, "cannot read: " + os_error());
    // The memory functions take the length as an int; this check is what makes the later casts of
    // data.size() exact.
    if (src.data.size() > INT_MAX) return failure(name, "too large for a blob (2 GiB at most)");
    return 0;
}

// Device and inode are compared instead of names, so a hard link, a symbolic link or another
// spelling of the input is recognised too. The check has to come before open_output, which would
// truncate the input. An OUT that does not exist yet makes stat fail and gives false; a source
// held in memory has already been read in full.
bool same_file(const Source &src, const std::string &out) {
    struct stat a {
    }, b{};
    return !src.in_memory && ::fstat(src.file.fd(), &a) == 0 && ::stat(out.c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool is_blob(const Source &src) {
    uint8_t h[zblob::kHeaderSize];
    if (src.in_memory) {
        return src.data.size() >= sizeof h && zblob::has_blob_magic(src.data.data());
    }
    // Reading with pread leaves the file offset where it was, so looking at the header does not
    // move the start of the decompression. An input shorter than the header is no blob.
    return ::pread(src.file.fd(), h, sizeof h, 0) == sizeof h && zblob::has_blob_magic(h);
}

// Opens OUT for writing; created tells whether this call made the file.
bool open_output(const std::string &path, File &out, bool &created) {
    // With O_EXCL the first open succeeds only if the file did not exist, so success proves that
    // this call made it. Only EEXIST leads to the second open, which empties the existing file and
    // leaves created false.
    created = out.open(path, O_WRONLY | O_CREAT | O_EXCL);
    return created || (errno == EEXIST && out.open(path, O_WRONLY | O_TRUNC));
}

struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    bool regular = false;
};

FileId identity(int fd) {
    struct stat st {};
    // The empty result has regular set to false, which keeps remove_created from removing anything
    // when the file could not be identified.
    if (::fstat(fd, &st) != 0) return {};
    return {st.st_dev, st.st_ino, S_ISREG(st.st_mode)};
}

// Removes the half-written output of a failed job: only a regular file this
// command created, and only while the name still refers to it.
void remove_created(const std::string &path, const FileId &id) {
    struct stat st {};
    if (id.regular && ::stat(path.c_str(), &st) == 0 && st.st_dev == id.dev &&
        st.st_ino == id.ino) {
        ::unlink(path.c_str());
    }
}

// The text for a descriptor failure is taken from errno, so this has to be called before anything
// else can change it.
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
            return "read, write or seek failed: " + os_error();
        default:
            return "failed with code " + std::to_string(rc);
    }
}

// Compresses into a memory blob, then writes it: for outputs that cannot be
// rewound (standard output, pipes). A failed write is a descriptor failure.
int compress_via_memory(const Options &o, const Source &src, int out_fd) {
    void *blob = nullptr;
    int len = 0;
    int rc = src.in_memory
                 ? zblobcompressmem2mem(o.level, src.data.data(), int(src.data.size()), &blob, &len)
                 : zblobcompressfd2mem(o.level, src.file.fd(), &blob, &len);
    if (rc == 0 && !write_all(out_fd, static_cast<uint8_t *>(blob), size_t(len))) {
        rc = zblob::kDescriptorError;
    }
    // The blob is freed on success and failure alike, and free may change errno, which describe
    // still needs after a failed write.
    const int saved = errno;
    std::free(blob);
    errno = saved;
    return rc;
}

// Picks the blob function by direction and by where the input is held. Only compression cares
// about the kind of output: a regular file is written through its descriptor, others through
// memory. For an input read by descriptor, in_len is 0 and not used.
int run_job(const Options &o, const Source &src, const File &out) {
    const int in_len = static_cast<int>(src.data.size());
    if (o.compress) {
        if (!out.regular()) return compress_via_memory(o, src, out.fd());
        return src.in_memory ? zblobcompressmem2fd(o.level, src.data.data(), in_len, out.fd())
                             : zblobcompressfd2fd(o.level, src.file.fd(), out.fd());
    }
    return src.in_memory ? zblobuncompressmem2fd(src.data.data(), in_len, out.fd())
                         : zblobuncompressfd2fd(src.file.fd(), out.fd());
}

// The input is opened and checked before OUT is touched, so an unreadable input, one that is not a
// blob, or an OUT that names the input leaves an existing OUT unchanged.
int blob(const Options &o) {
    Source src;
    if (int rc = open_source(o, src); rc != 0) return rc;
    const std::string in_name = display(o.in, true);
    if (!o.compress && !is_blob(src)) return failure(in_name, "not a compressed blob");
    File out;
    const bool to_file = o.out != "-";
    if (to_file && same_file(src, o.out)) {
        return failure(o.out, "is the input file; choose another output");
    }
    bool created = false;
    if (!to_file) {
        out.adopt(1);
    } else if (!open_output(o.out, out, created)) {
        return failure(o.out, "cannot create: " + os_error());
    }
    // The identity is taken while the descriptor is still open, because out may already be closed
    // when the file has to be removed.
    const FileId created_id = created ? identity(out.fd()) : FileId{};
    int rc = run_job(o, src, out);
    if (rc != 0) {
        rc = failure(in_name + " -> " + display(o.out, false), describe(rc, o));
    } else if (!out.close()) {
        // Some file systems report a failed write only on closing, so a job that went well so far
        // can still fail here and have its new file removed.
        rc = failure(o.out, "cannot write: " + os_error());
    }
    if (rc != 0 && created) remove_created(o.out, created_id);
    return rc;
}

}  // namespace

int cmd_blob(const Args &args) {
    Options o;
    if (int rc = parse(args, o); rc >= 0) return rc;
    return blob(o);
}

}  // namespace mbkit::tool
