// Blobs between memory blocks: the exact container bytes, levels, sources
// that are not blobs, and damaged, altered, lying or truncated blobs.
#include <gtest/gtest.h>
#include <zlib.h>

#include <climits>
#include <cstring>

#include "blob_files.h"
#include "mbkit/zblob.h"

namespace {

using mbkit::test::Bytes;
using mbkit::test::HandedBack;

// Result of one memory job. handed separates the two cases in which bytes is empty: a buffer of
// length 0 and no buffer at all. nul_after is filled in by decompress() alone.
struct Job {
    int rc = -1;
    Bytes bytes;          // the out_len bytes handed back
    bool handed = false;  // out was set to a non-null buffer
    bool nul_after = false;
};

// Runs a job and copies its output. It suits only calls that store out: an argument error leaves
// the pointer at 1, and the copy would read from there, so such calls are tested directly on the
// API.
Job compress(const Bytes &in, int level = 6) {
    void *out = reinterpret_cast<void *>(1);
    int len = -7;
    Job j;
    j.rc = zblobcompressmem2mem(level, in.data(), static_cast<int>(in.size()), &out, &len);
    HandedBack owned(static_cast<uint8_t *>(out));
    j.handed = out != nullptr;
    if (out != nullptr) j.bytes.assign(owned.get(), owned.get() + len);
    return j;
}

Job decompress(const Bytes &blob) {
    void *out = reinterpret_cast<void *>(1);
    int len = -7;
    Job j;
    j.rc = zblobuncompressmem2mem(blob.data(), static_cast<int>(blob.size()), &out, &len);
    HandedBack owned(static_cast<uint8_t *>(out));
    j.handed = out != nullptr;
    if (out != nullptr) {
        j.bytes.assign(owned.get(), owned.get() + len);
        // Reads one byte past the reported length. Decompression allocates that extra byte and
        // sets it to 0, so text can be used as a C string.
        j.nul_after = owned.get()[len] == 0;
    } else {
        // Without a buffer the length must be 0, not the -7 set above.
        EXPECT_EQ(len, 0);
    }
    return j;
}

uint32_t le32(const uint8_t *p) {
    // The top byte is widened before the shift because p[3] is promoted to a signed int, and a
    // value from 0x80 up would be shifted into the sign bit. The lower three stay well inside an
    // int.
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24;
}

// Builds a blob around a raw DEFLATE stream made by zlib directly.
Bytes raw_blob(const Bytes &data, uint32_t declared, uint32_t check) {
    z_stream zs{};
    // Negative window bits make zlib write a bare DEFLATE stream, without its own header and
    // checksum; the blob brings its own.
    deflateInit2(&zs, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound covers the worst case for the stream, and the 12 extra bytes are the 8-byte
    // header and the 4-byte check value. With that much room a single deflate call with Z_FINISH
    // reaches the end.
    Bytes out(deflateBound(&zs, data.size()) + 12);
    zs.next_in = const_cast<Bytef *>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = out.data() + 8;
    zs.avail_out = static_cast<uInt>(out.size() - 12);
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    const size_t n = 8 + zs.total_out;
    deflateEnd(&zs);
    // The length comes from the declared argument and not from data, so callers can build blobs
    // whose header contradicts the stream.
    const uint8_t head[8] = {0x1F,
                             0x8C,
                             2,
                             0,
                             uint8_t(declared),
                             uint8_t(declared >> 8),
                             uint8_t(declared >> 16),
                             uint8_t(declared >> 24)};
    std::memcpy(out.data(), head, 8);
    for (int i = 0; i < 4; ++i)
        out[n + i] = uint8_t(check >> (8 * i));
    // Cuts off what deflateBound reserved but the stream did not use; otherwise the check value
    // would not be the last four bytes.
    out.resize(n + 4);
    return out;
}

TEST(BlobMemory, AbcBlobIsByteExact) {
    const Job c = compress(mbkit::test::bytes_of("abc"));
    ASSERT_EQ(c.rc, 0);
    ASSERT_GE(c.bytes.size(), 12u);
    const Bytes head(c.bytes.begin(), c.bytes.begin() + 8);
    EXPECT_EQ(head, (Bytes{0x1F, 0x8C, 0x02, 0x00, 0x03, 0x00, 0x00, 0x00}));
    // Just the first 8 and last 4 bytes are compared, as the stream between them depends on how
    // zlib chooses to encode the input.
    const Bytes tail(c.bytes.end() - 4, c.bytes.end());
    EXPECT_EQ(tail, (Bytes{0xC2, 0x41, 0x24, 0x35}));

    const Job d = decompress(c.bytes);
    EXPECT_EQ(d.rc, 0);
    EXPECT_EQ(d.bytes, mbkit::test::bytes_of("abc"));
    EXPECT_TRUE(d.nul_after);
}

TEST(BlobMemory, EmptyInputGivesEmptyBlob) {
    // data() of an empty vector may be null, so a null source has to be accepted with length 0,
    // although it is an argument error with length 3.
    const Job c = compress({});
    ASSERT_EQ(c.rc, 0);
    ASSERT_GE(c.bytes.size(), 12u);
    EXPECT_EQ(le32(c.bytes.data() + 4), 0u);
    EXPECT_EQ(le32(c.bytes.data() + c.bytes.size() - 4), 0u);  // CRC-32 of nothing

    const Job d = decompress(c.bytes);
    EXPECT_EQ(d.rc, 0);
    EXPECT_TRUE(d.handed);  // a 1-byte buffer holding 0
    EXPECT_TRUE(d.bytes.empty());
    EXPECT_TRUE(d.nul_after);
}

TEST(BlobMemory, LevelsOutsideOneToNineCompressAtSix) {
    const Bytes in = mbkit::test::sample_text(20000);
    const Bytes at6 = compress(in, 6).bytes;
    for (int level : {0, 10, -1, INT_MIN})
        EXPECT_EQ(compress(in, level).bytes, at6) << level;
    // Shows that the level really reaches the compressor: if it were ignored, the comparisons
    // above would pass too.
    EXPECT_NE(compress(in, 1).bytes, at6);
    for (int level = 1; level <= 9; ++level) {
        const Job c = compress(in, level);
        ASSERT_EQ(c.rc, 0);
        EXPECT_EQ(decompress(c.bytes).bytes, in) << level;
    }
}

TEST(BlobMemory, RoundTripsAcrossSizes) {
    for (size_t n : {1u, 2u, 255u, 65536u, 300001u}) {
        for (const Bytes &in : {mbkit::test::sample_text(n), mbkit::test::noise(n)}) {
            const Job c = compress(in);
            ASSERT_EQ(c.rc, 0) << n;
            EXPECT_EQ(le32(c.bytes.data() + 4), n);
            EXPECT_EQ(le32(c.bytes.data() + c.bytes.size() - 4), crc32(0, in.data(), n));
            // Upper bound on growth for data that does not compress, in integer arithmetic: 1 byte
            // may become 21, and 65536 bytes may become 65536 + 655 + 20 = 66211.
            EXPECT_LE(c.bytes.size(), n + (n + 8) / 100 + 20);
            const Job d = decompress(c.bytes);
            EXPECT_EQ(d.rc, 0);
            EXPECT_EQ(d.bytes, in) << n;
        }
    }
}

TEST(BlobMemory, SourcesThatAreNotBlobsProduceNothing) {
    const Bytes abc = compress(mbkit::test::bytes_of("abc")).bytes;
    Bytes wrong_magic = abc;
    wrong_magic[1] = 0x8B;
    // One byte short of a complete header, though the magic bytes are right.
    const Bytes seven(abc.begin(), abc.begin() + 7);
    for (const Bytes &src : {seven, wrong_magic}) {
        const Job d = decompress(src);
        EXPECT_EQ(d.rc, 0);
        EXPECT_FALSE(d.handed);
    }
    void *out = reinterpret_cast<void *>(1);
    int len = -7;
    EXPECT_EQ(zblobuncompressmem2mem(abc.data(), 0, &out, &len), 0);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(len, 0);
    // Bytes 2 and 3 of the header are not examined.
    Bytes odd_format = abc;
    odd_format[2] = 0x77;
    odd_format[3] = 0x55;
    EXPECT_EQ(decompress(odd_format).bytes, mbkit::test::bytes_of("abc"));
}

TEST(BlobMemory, BadBlobsFail) {
    const Bytes in = mbkit::test::sample_text(5000);
    const uint32_t crc = static_cast<uint32_t>(crc32(0, in.data(), in.size()));
    const Bytes good = raw_blob(in, 5000, crc);
    ASSERT_EQ(decompress(good).rc, 0);

    Bytes damaged = good;
    damaged[8] = 0xFF;  // reserved block type 3
    // The largest declared length that is still decoded. The compressed size counted here is
    // everything behind the header, including the four check bytes.
    const auto most = static_cast<uint32_t>(1033 * (good.size() - 8) + 1024);
    Bytes header_only(good.begin(), good.begin() + 8);
    // 5000 fits into the low two bytes of the length field and the upper two are already 0, so
    // clearing these makes the declared length 0.
    header_only[4] = header_only[5] = 0;
    Bytes flipped = good;
    flipped[good.size() / 2] ^= 0x40;
    // 3005 means that the stream ended before the declared length was reached, and out_len is then
    // what was really decoded: 5000 for a declared 5001. In the 3006 rows out_len is the declared
    // length, as with 4999.
    struct Row {
        const char *what;
        Bytes blob;
        int rc;
        size_t out_len;
    } rows[] = {
        {"altered check value", raw_blob(in, 5000, crc ^ 1), 3006, 5000},
        {"length field too large", raw_blob(in, 5001, crc), 3005, 5000},
        {"length field at the most the stream could hold", raw_blob(in, most, crc), 3005, 5000},
        {"length field too small", raw_blob(in, 4999, crc), 3006, 4999},
        {"length field zero", raw_blob(in, 0, crc), 3006, 0},
        {"damaged block header", damaged, 3006, 5000},
        {"bit flip in the stream", flipped, 3006, 5000},
        {"check value cut short", Bytes(good.begin(), good.end() - 2), 3006, 5000},
        {"check value missing", Bytes(good.begin(), good.end() - 4), 3006, 5000},
        {"stream cut in half", Bytes(good.begin(), good.begin() + good.size() / 2), 3006, 5000},
        {"header only, length zero", header_only, 3006, 0},
    };
    for (const Row &r : rows) {
        const Job d = decompress(r.blob);
        EXPECT_EQ(d.rc, r.rc) << r.what;
        // The buffer comes back with the failure, never holding stale bytes.
        ASSERT_TRUE(d.handed) << r.what;
        EXPECT_EQ(d.bytes.size(), r.out_len) << r.what;
        EXPECT_TRUE(d.nul_after) << r.what;
        if (r.rc == 3005) {
            EXPECT_EQ(d.bytes, in) << r.what;
        }
    }
}

TEST(BlobMemory, ArgumentErrorsLeaveOutputUntouched) {
    const Bytes abc = compress(mbkit::test::bytes_of("abc")).bytes;
    void *out = reinterpret_cast<void *>(0x1234);
    int len = 77;
    EXPECT_EQ(zblobcompressmem2mem(6, "abc", 3, nullptr, &len), 3008);
    EXPECT_EQ(zblobcompressmem2mem(6, "abc", 3, &out, nullptr), 3008);
    EXPECT_EQ(zblobuncompressmem2mem(abc.data(), 12, nullptr, &len), 3008);
    EXPECT_EQ(zblobuncompressmem2mem(nullptr, 12, &out, &len), 3008);
    EXPECT_EQ(zblobcompressmem2mem(6, nullptr, 3, &out, &len), 3008);
    EXPECT_EQ(zblobcompressmem2mem(6, "abc", -1, &out, &len), 3008);
    EXPECT_EQ(zblobuncompressmem2mem(abc.data(), -1, &out, &len), 3008);
    // One check at the end covers all the calls above, since none of them may store anything.
    EXPECT_EQ(out, reinterpret_cast<void *>(0x1234));
    EXPECT_EQ(len, 77);
}

// A raw DEFLATE stream expands at most about 1032 : 1: a declared length
// beyond 1033 x (compressed bytes) + 1024 fails before any buffer is sized
// for it, and the densest real blobs still decode.
TEST(BlobMemory, DeclaredLengthBeyondWhatTheStreamCanHoldFailsEarly) {
    const Bytes in = mbkit::test::bytes_of("ab");
    const uint32_t crc = static_cast<uint32_t>(crc32(0, in.data(), 2));
    const Bytes tiny = raw_blob(in, 0x7FFFFFFFu, crc);
    // 8 header bytes, 4 of stream and 4 of check value. The limit below relies on this: 8 bytes
    // follow the header, which gives 1033 * 8 + 1024 = 9288, so 9289 is the first length refused.
    ASSERT_EQ(tiny.size(), 16u);
    const uint32_t limit = 1033 * 8 + 1024;
    for (uint32_t declared : {0x7FFFFFFFu, limit + 1}) {
        const Job d = decompress(raw_blob(in, declared, crc));
        EXPECT_EQ(d.rc, 3005) << declared;
        EXPECT_FALSE(d.handed) << declared;
    }
    // With nothing behind the header the limit is 1024, far below the declared length.
    EXPECT_EQ(decompress(Bytes(tiny.begin(), tiny.begin() + 8)).rc, 3005);  // header only
    // At the limit the stream is decoded: it is short, not refused.
    const Job at_limit = decompress(raw_blob(in, limit, crc));
    // The same code as an early refusal, but here the two decoded bytes come back, so the buffer
    // tells the cases apart.
    EXPECT_EQ(at_limit.rc, 3005);
    EXPECT_EQ(at_limit.bytes, in);

    for (int level : {1, 9}) {
        // 8 MiB of zeros compress close to the highest ratio DEFLATE allows, so a limit set too
        // low would refuse this valid blob.
        const Bytes zeros(8 << 20, 0);
        const Job c = compress(zeros, level);
        ASSERT_EQ(c.rc, 0);
        const Job d = decompress(c.bytes);
        EXPECT_EQ(d.rc, 0) << level;
        EXPECT_EQ(d.bytes.size(), zeros.size()) << level;
    }
}

TEST(BlobMemory, DeclaredLengthBeyondIntIsRefused) {
    // The length could not be handed back through an int.
    const Bytes in = mbkit::test::bytes_of("abc");
    const Job d = decompress(raw_blob(in, 0xFFFFFFFFu, crc32(0, in.data(), 3)));
    // This length also exceeds what the tiny stream could hold, which alone would give 3005, so
    // the int range is checked first. 0x7FFFFFFF still fits an int and gets 3005 in the test
    // above.
    EXPECT_EQ(d.rc, 3007);
    EXPECT_FALSE(d.handed);
}

}  // namespace
