// Blobs checked against an independent reader and writer: Python's zlib
// (raw inflate and deflate with window bits -15, zlib.crc32), run through
// zlib_peer.py beside this file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "blob_files.h"
#include "mbkit/zblob.h"

namespace {

using mbkit::test::Bytes;
using mbkit::test::HandedBack;
using mbkit::test::TempFile;

// Exchanges blobs with a Python script in both directions, so that a mistake shared by the
// library's own reader and writer cannot hide. FilePairs supplies two files per input: one side
// fills the first, the script turns it into the second, and the test reads that back. The tests
// skip themselves when python3 or its zlib module cannot be used.
std::string peer_script() {
    const std::string here = __FILE__;
    // Keeps the directory part with its slash. If the path has no slash, rfind gives npos, adding
    // 1 wraps to 0, and the bare script name is left.
    return here.substr(0, here.rfind('/') + 1) + "zlib_peer.py";
}

// The leading space lets arguments be joined directly, and the single quotes keep the shell from
// splitting or expanding the path. The path itself must not contain a single quote.
std::string shell_arg(const std::string &path) {
    std::string q = " '";
    q.append(path).push_back('\'');
    return q;
}

bool have_python() {
    return std::system("python3 -c 'import zlib' >/dev/null 2>&1") == 0;
}

int run_peer(const std::string &args) {
    std::string cmd = "python3";
    cmd.append(shell_arg(peer_script())).append(" ").append(args);
    const int status = std::system(cmd.c_str());
    // A shell that was ended by a signal or could not be started gives -1, which cannot be
    // confused with the script's success code 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const Bytes kInputs[] = {Bytes{}, mbkit::test::bytes_of("abc"), mbkit::test::sample_text(100000),
                         mbkit::test::noise(70000), Bytes(200000, 'a')};
constexpr size_t kInputCount = sizeof kInputs / sizeof kInputs[0];

// One temporary file pair per input.
struct FilePairs {
    std::vector<std::unique_ptr<TempFile>> from, to;
    std::string args;
    FilePairs() {
        for (size_t i = 0; i < kInputCount; ++i) {
            from.push_back(std::make_unique<TempFile>());
            to.push_back(std::make_unique<TempFile>());
            // Source and target alternate on the command line, in the order of kInputs.
            args += shell_arg(from[i]->path()) + shell_arg(to[i]->path());
        }
    }
};

TEST(BlobPeer, PythonReadsLibraryBlobs) {
    if (!have_python()) GTEST_SKIP() << "python3 with zlib is not available";
    for (int level : {1, 6, 9}) {
        FilePairs files;
        for (size_t i = 0; i < kInputCount; ++i) {
            const Bytes &in = kInputs[i];
            ASSERT_EQ(zblobcompressmem2fd(level, in.data(), int(in.size()), files.from[i]->fd()),
                      0);
        }
        // The blobs were written through descriptors, while the script opens the same files by
        // path.
        ASSERT_EQ(run_peer("unpack" + files.args), 0) << "level " << level;
        for (size_t i = 0; i < kInputCount; ++i)
            EXPECT_EQ(files.to[i]->content(), kInputs[i]);
    }
}

TEST(BlobPeer, LibraryReadsPythonBlobs) {
    if (!have_python()) GTEST_SKIP() << "python3 with zlib is not available";
    // level, window bits, strategy (0 default, 1 filtered, 2 Huffman only,
    // 3 RLE, 4 fixed), memory level: the reader takes any valid stream.
    const struct {
        // Negative window bits mean raw DEFLATE, and the number is a power of two: -9 is a
        // 512-byte window, -15 one of 32768. Level 0 yields stored blocks, and strategy 4 uses the
        // fixed Huffman codes.
        int level, wbits, strategy, memlevel;
    } params[] = {{6, -15, 0, 8}, {0, -15, 0, 8}, {9, -9, 1, 9},
                  {1, -12, 2, 1}, {6, -15, 3, 8}, {6, -15, 4, 8}};
    for (const auto &p : params) {
        FilePairs files;
        for (size_t i = 0; i < kInputCount; ++i) {
            const Bytes &in = kInputs[i];
            ASSERT_EQ(write(files.from[i]->fd(), in.data(), in.size()), ssize_t(in.size()));
        }
        std::string settings;
        for (int v : {p.level, p.wbits, p.strategy, p.memlevel})
            settings.append(" ").append(std::to_string(v));
        std::string args = "pack";
        // The script gets its four settings before the file names, in the order level, window
        // bits, strategy, memory level.
        args.append(settings).append(files.args);
        ASSERT_EQ(run_peer(args), 0);
        for (size_t i = 0; i < kInputCount; ++i) {
            void *out = nullptr;
            int len = -1;
            // This descriptor was opened before the script wrote to the file. That works because
            // decompression reads the source from its start, wherever the position is.
            EXPECT_EQ(zblobuncompressfd2mem(files.to[i]->fd(), &out, &len), 0)
                << kInputs[i].size() << " bytes," << settings;
            HandedBack owned(static_cast<uint8_t *>(out));
            // Holds for the empty input too, which unpacks to a buffer of length 0 and not to
            // null.
            ASSERT_NE(out, nullptr);
            EXPECT_EQ(Bytes(owned.get(), owned.get() + len), kInputs[i]) << settings;
        }
    }
}

}  // namespace
