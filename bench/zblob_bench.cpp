// Compressed blobs on a 32 MiB text file, against the same zlib calls made
// directly and against gzip -6, all measured in this run; the summary at the
// end gives the ratios, the size ratio to gzip, and the peak memory growth of
// compression from a descriptor for two file sizes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "mbkit/zblob.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Small enough for the int lengths that the library's memory functions take.
constexpr size_t kTextSize = 32u << 20;
// Size of the read and write buffers in the direct descriptor loops.
constexpr size_t kChunk = 128 * 1024;

// ---- the corpus ----

// Text with a Zipf-like word distribution, punctuation and line breaks.
Bytes make_text(size_t n) {
    static const char *const kSyllables[] = {"ka", "ro", "mi", "ten", "sa", "lo",  "ver", "an",
                                             "is", "ur", "el", "do",  "ne", "qui", "ba",  "tor"};
    std::vector<std::string> words;
    uint32_t x = 12345;
    // A linear congruential generator that wraps at 32 bits. With its fixed seed, the corpus is
    // the same in each run, so results can be compared between runs.
    auto next = [&x] { return x = x * 1664525u + 1013904223u; };
    for (int i = 0; i < 4000; ++i) {
        std::string w;
        for (uint32_t s = 1 + next() % 4; s > 0; --s)
            w += kSyllables[(next() >> 8) % 16];
        words.push_back(w);
    }
    Bytes out;
    // The loop may overshoot n by part of one word. Four syllables of three letters, a punctuation
    // mark and a separator make at most 14 bytes, so 64 spare bytes prevent a reallocation.
    out.reserve(n + 64);
    size_t line = 0;
    while (out.size() < n) {
        // The low bits of such a generator repeat after short periods, so they are shifted out
        // before the word is chosen.
        const uint32_t r = next() >> 8;
        // Squaring favours low indexes: a draw of 2000 selects word 1000, so half of the draws
        // fall on the first quarter of the list. The largest draw, 3999, gives 3998 and stays in
        // range.
        const std::string &w = words[(uint64_t(r % 4000) * (r % 4000)) / 4000];
        out.insert(out.end(), w.begin(), w.end());
        line += w.size() + 1;
        const uint32_t p = next() % 20;
        if (p == 0) out.push_back('.');
        if (p == 1) out.push_back(',');
        if (line > 72) {
            out.push_back('\n');
            line = 0;
        } else {
            out.push_back(' ');
        }
    }
    // Cuts the overshoot, so the text has exactly n bytes even if that splits the last word.
    out.resize(n);
    return out;
}

std::string temp_path(const char *name) {
    const char *dir = std::getenv("TMPDIR");
    // The process id keeps simultaneous runs apart. Within one process the same name gives the
    // same path.
    return std::string(dir != nullptr && *dir ? dir : "/tmp") + "/mbkit-bench-" +
           std::to_string(getpid()) + "-" + name;
}

// The text, its blob and the files made from them, shared by all benchmarks. Members are
// initialized in declaration order, so the text and the paths are ready when the constructor body
// uses them.
struct Corpus {
    Bytes text = make_text(kTextSize);
    Bytes blob;
    std::string text_path = temp_path("text"), blob_path = temp_path("blob");
    std::string sink_path = temp_path("sink"), gz_path = temp_path("text.gz");
    Corpus() {
        void *out = nullptr;
        int len = 0;
        // Level 6 matches the direct zlib calls and gzip -6, which the ratios rely on. The library
        // hands back a buffer that the caller releases with free().
        zblobcompressmem2mem(6, text.data(), int(text.size()), &out, &len);
        blob.assign(static_cast<uint8_t *>(out), static_cast<uint8_t *>(out) + len);
        std::free(out);
        write_file(text_path, text);
        write_file(blob_path, blob);
        // This file serves twice: as input of the gzip decompression benchmark and as the
        // reference size in the summary.
        const std::string gz = "gzip -6 -c '" + text_path + "' > '" + gz_path + "'";
        if (std::system(gz.c_str()) != 0) std::fprintf(stderr, "gzip failed\n");
    }
    // Runs at normal exit, since the one Corpus is a function-local static. A sink that was never
    // created makes remove() fail without consequence.
    ~Corpus() {
        for (const std::string *p : {&text_path, &blob_path, &sink_path, &gz_path})
            std::remove(p->c_str());
    }
    static void write_file(const std::string &path, const Bytes &b) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char *>(b.data()), std::streamsize(b.size()));
    }
};

Corpus &corpus() {
    static Corpus c;
    return c;
}

// Opens the source at its start and the sink empty, for one iteration.
struct Files {
    // Declaration order makes the source open before the sink is truncated.
    int in, out;
    Files(const std::string &in_path, const std::string &out_path)
        : in(open(in_path.c_str(), O_RDONLY)),
          out(open(out_path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644)) {}
    ~Files() {
        close(in);
        close(out);
    }
};

// ---- the same zlib calls, made directly ----

void put_le32(uint8_t *p, uint32_t v) {
    // Lowest byte first, whatever the machine's byte order: the corpus length 0x02000000 is stored
    // as 00 00 00 02.
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

// Builds the blob by hand: 4 fixed bytes, the input length in 4 bytes, the raw deflate stream,
// then the CRC-32 of the input in 4 bytes.
Bytes direct_compress_mem(const Bytes &in) {
    // One percent and 20 bytes above the input, so that a single deflate() call can finish even if
    // the data hardly shrinks. For 32 MiB this is 33889996 bytes.
    const size_t room = in.size() + (in.size() + 8) / 100 + 20;
    auto *buf = static_cast<uint8_t *>(std::malloc(room));
    z_stream zs{};
    // Negative window bits ask zlib for a raw stream with a 32 KiB window and without its own
    // header and checksum, which the blob's framing replaces.
    deflateInit2(&zs, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    zs.next_in = const_cast<Bytef *>(in.data());
    zs.avail_in = uInt(in.size());
    zs.next_out = buf + 8;
    // 12 bytes are held back: 8 for the header before the stream and 4 for the trailer after it.
    zs.avail_out = uInt(room - 12);
    deflate(&zs, Z_FINISH);
    // Has to be read before deflateEnd() ends the stream. It also locates the trailer.
    const size_t n = zs.total_out;
    deflateEnd(&zs);
    const uint8_t head[8] = {0x1F, 0x8C, 2, 0};
    std::memcpy(buf, head, 4);
    put_le32(buf + 4, uint32_t(in.size()));
    put_le32(buf + 8 + n, uint32_t(crc32(0, in.data(), uInt(in.size()))));
    buf = static_cast<uint8_t *>(std::realloc(buf, n + 12));
    Bytes out(buf, buf + n + 12);  // outside the timed region's concern: same in both
    std::free(buf);
    return out;
}

size_t direct_decompress_mem(const Bytes &blob) {
    // Reassembles the length that put_le32() stored at offset 4. It sizes the output buffer, so
    // one inflate() call can finish.
    uint32_t d = 0;
    for (int i = 0; i < 4; ++i)
        d |= uint32_t(blob[4 + i]) << (8 * i);
    // The extra byte keeps the request above zero for an empty text.
    auto *buf = static_cast<uint8_t *>(std::malloc(size_t(d) + 1));
    z_stream zs{};
    inflateInit2(&zs, -15);
    zs.next_in = const_cast<Bytef *>(blob.data() + 8);
    // Includes the 4 trailer bytes. inflate() stops at the end marker within the stream and leaves
    // them unread.
    zs.avail_in = uInt(blob.size() - 8);
    zs.next_out = buf;
    zs.avail_out = d;
    inflate(&zs, Z_FINISH);
    const size_t n = zs.total_out;
    inflateEnd(&zs);
    // The CRC pass belongs to the work being compared. Marking its result as used keeps the
    // compiler from removing it.
    benchmark::DoNotOptimize(crc32(0, buf, uInt(n)));
    std::free(buf);
    return n;
}

// zpipe's loop: read a chunk, deflate it, write what comes out.
void direct_compress_fd(int in, int out) {
    struct stat st {};
    // The header precedes the data, so the length must be known before the first read. It comes
    // from the file's size, which calls for a regular file.
    fstat(in, &st);
    uint8_t head[8] = {0x1F, 0x8C, 2, 0};
    put_le32(head + 4, uint32_t(st.st_size));
    lseek(out, 0, SEEK_SET);
    if (write(out, head, 8) != 8) return;
    std::vector<uint8_t> ibuf(kChunk), obuf(kChunk);
    z_stream zs{};
    deflateInit2(&zs, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    uLong crc = 0;
    int flush = Z_NO_FLUSH;
    do {
        const ssize_t got = read(in, ibuf.data(), kChunk);
        crc = crc32(crc, ibuf.data(), uInt(got));
        zs.next_in = ibuf.data();
        zs.avail_in = uInt(got);
        // A short read marks the end of the input. The corpus is exactly 256 chunks, so the 257th
        // read returns 0 and finishes the stream without further input.
        flush = got < ssize_t(kChunk) ? Z_FINISH : Z_NO_FLUSH;
        // A completely filled output buffer may mean that more is pending, so deflate() is called
        // again until it leaves room.
        do {
            zs.next_out = obuf.data();
            zs.avail_out = uInt(kChunk);
            deflate(&zs, flush);
            const size_t have = kChunk - zs.avail_out;
            if (write(out, obuf.data(), have) != ssize_t(have)) return;
        } while (zs.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&zs);
    uint8_t trailer[4];
    put_le32(trailer, uint32_t(crc));
    if (write(out, trailer, 4) != 4) return;
}

void direct_decompress_fd(int in, int out) {
    std::vector<uint8_t> ibuf(kChunk), obuf(kChunk);
    uint8_t head[8];
    // Skips the header. Its length is not needed, because the output goes out in chunks.
    if (read(in, head, 8) != 8) return;
    z_stream zs{};
    inflateInit2(&zs, -15);
    uLong crc = 0;
    int ret = Z_OK;
    do {
        const ssize_t got = read(in, ibuf.data(), kChunk);
        if (got <= 0) break;
        zs.next_in = ibuf.data();
        zs.avail_in = uInt(got);
        do {
            zs.next_out = obuf.data();
            zs.avail_out = uInt(kChunk);
            ret = inflate(&zs, Z_NO_FLUSH);
            const size_t have = kChunk - zs.avail_out;
            crc = crc32(crc, obuf.data(), uInt(have));
            if (write(out, obuf.data(), have) != ssize_t(have)) return;
        } while (zs.avail_out == 0 && ret == Z_OK);
    } while (ret != Z_STREAM_END);
    inflateEnd(&zs);
    benchmark::DoNotOptimize(crc);
}

// ---- benchmarks ----

void set_bytes(benchmark::State &state) {
    // Counts uncompressed bytes in both directions, so compression and decompression rates share
    // one scale.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTextSize));
}

void BM_CompressMem_Library(benchmark::State &state) {
    const Bytes &text = corpus().text;
    for (auto _ : state) {
        void *out = nullptr;
        int len = 0;
        zblobcompressmem2mem(6, text.data(), int(text.size()), &out, &len);
        benchmark::DoNotOptimize(out);
        // Releasing the result is part of the timed work here, as it is inside the direct
        // functions.
        std::free(out);
    }
    set_bytes(state);
}

void BM_CompressMem_DirectZlib(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(direct_compress_mem(corpus().text));
    set_bytes(state);
}

void BM_DecompressMem_Library(benchmark::State &state) {
    const Bytes &blob = corpus().blob;
    for (auto _ : state) {
        void *out = nullptr;
        int len = 0;
        zblobuncompressmem2mem(blob.data(), int(blob.size()), &out, &len);
        benchmark::DoNotOptimize(out);
        std::free(out);
    }
    set_bytes(state);
}

void BM_DecompressMem_DirectZlib(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(direct_decompress_mem(corpus().blob));
    set_bytes(state);
}

void BM_CompressFd_Library(benchmark::State &state) {
    for (auto _ : state) {
        // Opening and truncating the files is timed, but in the same way for the library and for
        // direct zlib, so it affects both sides equally.
        Files f(corpus().text_path, corpus().sink_path);
        benchmark::DoNotOptimize(zblobcompressfd2fd(6, f.in, f.out));
    }
    set_bytes(state);
}

void BM_CompressFd_DirectZlib(benchmark::State &state) {
    for (auto _ : state) {
        Files f(corpus().text_path, corpus().sink_path);
        direct_compress_fd(f.in, f.out);
    }
    set_bytes(state);
}

void BM_DecompressFd_Library(benchmark::State &state) {
    for (auto _ : state) {
        Files f(corpus().blob_path, corpus().sink_path);
        benchmark::DoNotOptimize(zblobuncompressfd2fd(f.in, f.out));
    }
    set_bytes(state);
}

void BM_DecompressFd_DirectZlib(benchmark::State &state) {
    for (auto _ : state) {
        Files f(corpus().blob_path, corpus().sink_path);
        direct_decompress_fd(f.in, f.out);
    }
    set_bytes(state);
}

void run_shell(benchmark::State &state, const std::string &cmd) {
    // Each iteration also pays for starting a shell and gzip, which the in-process contenders do
    // not.
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("gzip failed");
    }
    set_bytes(state);
}

void BM_CompressFd_Gzip6(benchmark::State &state) {
    run_shell(state, "gzip -6 -c '" + corpus().text_path + "' > '" + corpus().sink_path + "'");
}

void BM_DecompressFd_Gzip(benchmark::State &state) {
    run_shell(state, "gzip -d -c '" + corpus().gz_path + "' > '" + corpus().sink_path + "'");
}

// gzip runs in a child process: compare wall-clock times throughout. Each
// benchmark runs three times; the ratios use the medians.
#define MBKIT_BLOB_BENCH(fn)            \
    BENCHMARK(fn)                       \
        ->Unit(benchmark::kMillisecond) \
        ->UseRealTime()                 \
        ->MinTime(2.0)                  \
        ->Repetitions(3)                \
        ->ReportAggregatesOnly(true)
MBKIT_BLOB_BENCH(BM_CompressMem_Library);
MBKIT_BLOB_BENCH(BM_CompressMem_DirectZlib);
MBKIT_BLOB_BENCH(BM_CompressFd_Library);
MBKIT_BLOB_BENCH(BM_CompressFd_DirectZlib);
MBKIT_BLOB_BENCH(BM_CompressFd_Gzip6);
MBKIT_BLOB_BENCH(BM_DecompressMem_Library);
MBKIT_BLOB_BENCH(BM_DecompressMem_DirectZlib);
MBKIT_BLOB_BENCH(BM_DecompressFd_Library);
MBKIT_BLOB_BENCH(BM_DecompressFd_DirectZlib);
MBKIT_BLOB_BENCH(BM_DecompressFd_Gzip);

// ---- peak memory of compression from a descriptor ----

long status_kib(const char *field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(in, line)) {
        // The field name includes its colon. The number starts after the tab that follows, and
        // atol() stops before the unit.
        if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n + 1);
    }
    return -1;
}

// Growth of the peak resident set while one fd-to-fd compression of the
// first `bytes` of the corpus runs, measured in a child process (the peak is
// reset through /proc/self/clear_refs first). -1 when it cannot be measured.
long peak_growth_kib(size_t bytes) {
    const std::string src = temp_path("peak-src"), dst = temp_path("peak-dst");
    // Written by the parent, so preparing the input does not count towards the child's peak.
    Corpus::write_file(src, Bytes(corpus().text.begin(), corpus().text.begin() + long(bytes)));
    int pipefd[2];
    if (pipe(pipefd) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        long growth = -1;
        // Writing 5 resets the peak to the current size. The temporary stream is closed at the end
        // of the statement, so the reset has happened before the next read.
        std::ofstream("/proc/self/clear_refs") << "5";
        // The reset worked when the peak is back near the current size.
        const long base = status_kib("VmHWM:");
        // Allows 1 MiB of drift. If the reset had no effect, the earlier peak could hide the
        // growth, so -1 is sent instead.
        if (base >= 0 && base <= status_kib("VmRSS:") + 1024) {
            Files f(src, dst);
            zblobcompressfd2fd(6, f.in, f.out);
            // Read while the files are still open, straight after the compression. Only the rise
            // above base is reported, not the memory inherited from the parent.
            growth = status_kib("VmHWM:") - base;
        }
        ssize_t w = write(pipefd[1], &growth, sizeof growth);
        // _exit() skips static destructors and stdio flushing. A normal exit would run ~Corpus in
        // the child, deleting files the parent still needs, and could print buffered output twice.
        _exit(w == sizeof growth ? 0 : 1);
    }
    long growth = -1;
    if (read(pipefd[0], &growth, sizeof growth) != sizeof growth) growth = -1;
    // The child must be done with both files before they are removed below.
    waitpid(pid, nullptr, 0);
    close(pipefd[0]);
    close(pipefd[1]);
    std::remove(src.c_str());
    std::remove(dst.c_str());
    return growth;
}

// ---- the summary ----

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run> &runs) override {
        // The median of the repetitions stands for each benchmark.
        for (const Run &r : runs) {
            // Keyed by the bare function name, without suffixes such as the repetition count, so
            // that ratio() can look it up by the name in the source.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                times_[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The library calls this once, after the last benchmark. The corpus files still exist then, as
    // they are removed at program exit.
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nTime ratios (lower is faster; 1.00 = same time as the peer):\n");
        // The names are looked up as strings, so renaming a benchmark without changing them here
        // makes its line disappear from the summary.
        ratio("compress   memory -> memory", "BM_CompressMem_Library", "BM_CompressMem_DirectZlib");
        ratio("decompress memory -> memory", "BM_DecompressMem_Library",
              "BM_DecompressMem_DirectZlib");
        ratio("compress   fd -> fd        ", "BM_CompressFd_Library", "BM_CompressFd_DirectZlib");
        ratio("decompress fd -> fd        ", "BM_DecompressFd_Library",
              "BM_DecompressFd_DirectZlib");
        ratio("compress   fd -> fd        ", "BM_CompressFd_Library", "BM_CompressFd_Gzip6");
        ratio("decompress fd -> fd        ", "BM_DecompressFd_Library", "BM_DecompressFd_Gzip");
        struct stat gz {};
        if (stat(corpus().gz_path.c_str(), &gz) == 0 && gz.st_size > 0) {
            std::printf("\nSize: blob / gzip -6 = %.4f (blob %.3f of the input, gzip %.3f)\n",
                        double(corpus().blob.size()) / double(gz.st_size),
                        double(corpus().blob.size()) / double(kTextSize),
                        double(gz.st_size) / double(kTextSize));
        }
        // The same compression on inputs that differ eightfold: a ratio near 1 means the memory
        // needed does not grow with the file.
        const long small = peak_growth_kib(4u << 20), large = peak_growth_kib(kTextSize);
        std::printf(
            "\nPeak memory growth of fd -> fd compression: 4 MiB file %ld KiB, "
            "32 MiB file %ld KiB (ratio %.2f)\n",
            small, large, small > 0 ? double(large) / double(small) : 0.0);
    }

  private:
    void ratio(const char *what, const std::string &ours, const std::string &peer) {
        auto a = times_.find(ours);
        auto b = times_.find(peer);
        // A benchmark left out by a filter has no entry, so its ratio is skipped rather than
        // printed wrongly.
        if (a == times_.end() || b == times_.end() || b->second <= 0) return;
        // Labels the peer by the part after its last underscore: "BM_CompressMem_DirectZlib"
        // appears as "DirectZlib".
        std::printf("  %s  library / %-24s %.3f\n", what, peer.substr(peer.rfind('_') + 1).c_str(),
                    a->second / b->second);
    }

    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Builds the corpus and its files now, so the first benchmark does not pay for them. It comes
    // after the flag check, so a mistyped flag ends the program without that work.
    corpus();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
