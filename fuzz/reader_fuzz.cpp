// The block and line readers over arbitrary streams: mbfread, mbfgets and
// mbfgetsdecode (plain and quoted-printable lines) with buffers of a size
// from the input, and the whole-file conversion into the native codeset.
// Buffers are heap blocks of exactly the size passed, so the sanitizer
// catches a byte beyond it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mbkit/codeset.h"
#include "mbkit/convert.h"

namespace {

constexpr int kCodesets[] = {0, 3, 4, 5, 9, 10, 13, 41, 42, 65};
constexpr std::size_t kCount = sizeof kCodesets / sizeof kCodesets[0];

std::string g_src_path, g_dst_path;

FILE *open_stream(const std::uint8_t *data, std::size_t size) {
    return fmemopen(const_cast<std::uint8_t *>(data), size, "rb");
}

void read_blocks(const std::uint8_t *data, std::size_t size, int len) {
    FILE *f = open_stream(data, size);
    if (f == nullptr) return;
    std::vector<char> buf(static_cast<std::size_t>(len) + 1);
    while (mbfread(buf.data(), len, f) > 0) {
    }
    std::fclose(f);
}

void read_lines(const std::uint8_t *data, std::size_t size, int line, int from, int to) {
    std::vector<char> buf(static_cast<std::size_t>(line));
    if (FILE *f = open_stream(data, size)) {
        while (mbfgets(buf.data(), line, f, from) != nullptr)
            if (std::memchr(buf.data(), 0, buf.size()) == nullptr) std::abort();
        std::fclose(f);
    }
    for (int encoding : {0, 3}) {
        FILE *f = open_stream(data, size);
        if (f == nullptr) return;
        while (mbfgetsdecode(buf.data(), line, f, from, encoding, to) != nullptr)
            if (std::memchr(buf.data(), 0, buf.size()) == nullptr) std::abort();
        std::fclose(f);
    }
}

void convert_file(const std::uint8_t *data, std::size_t size, int from, bool append) {
    FILE *f = std::fopen(g_src_path.c_str(), "wb");
    if (f == nullptr) return;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    (void)mbconvertfile2native_ex(g_src_path.c_str(), g_dst_path.c_str(), append, from);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    const std::string base = "/tmp/mbkit-reader-fuzz-" + std::to_string(getpid());
    g_src_path = base + ".in";
    g_dst_path = base + ".out";
    std::atexit([] {
        std::remove(g_src_path.c_str());
        std::remove(g_dst_path.c_str());
    });
    return 0;
}

// Byte 0: native codeset and source codeset, byte 1: target codeset, byte 2:
// buffer size; the rest is the stream.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 3 || size > 16384) return 0;
    mbsetcodeset(kCodesets[(data[0] >> 4) % kCount]);
    const int from = kCodesets[data[0] % kCount];
    const int to = kCodesets[data[1] % kCount];
    // A line buffer of one byte reads nothing and succeeds, as fgets does:
    // a reading loop would never end, so lines get two bytes at least.
    const int line = 2 + data[2] % 96;
    const std::uint8_t *stream = data + 3;
    const std::size_t length = size - 3;
    read_blocks(stream, length, line);
    read_lines(stream, length, line, from, to);
    convert_file(stream, length, from, (data[1] & 0x80) != 0);
    return 0;
}
