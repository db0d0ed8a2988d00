// Exported entry points of the Japanese and Chinese legacy conversions. The
// string conversions are the sized routines without a capacity: callers
// provide the room the conversion engine documents (3 * n + 1 bytes; more for
// the paths into ISO-2022-JP, see legacy_cjk.h).
#include "codeset/halfwidth.h"
#include "codeset/japanese_detect.h"
#include "codeset/legacy_cjk.h"
#include "codeset/legacy_units.h"
#include "codeset/sjis_euc.h"
#include "mbkit/legacy.h"

namespace legacy = mbkit::legacy;

namespace {

using SizedRoutine = legacy::Converted (*)(const char *, char *, std::size_t);

// The routine's result, length and completeness alike, is dropped, so a caller gets only its own
// buffer back. With SIZE_MAX as capacity the fit checks cannot stop the output early; a null
// buffer returns before the routine runs.
char *unbounded(SizedRoutine routine, const char *src, char *out) {
    if (out == nullptr) return nullptr;
    routine(src, out, legacy::kUnbounded);
    return out;
}

}  // namespace

// Rewrites both bytes in place and returns the new first one; 0 means a null pointer. Ranges are
// not checked, so the caller must pass a lead of 81-9F/E0-EF and a trail of 40-FC: 88 9F becomes
// 30 21.
extern "C" MBKIT_API int mbsjispair2jis(int *p1, int *p2) {
    if (p1 == nullptr || p2 == nullptr) return 0;
    legacy::sjis_pair_to_jis(*p1, *p2);
    return *p1;
}

// Expects both bytes in 21-7E. An odd row shows the skipped trail 7F: 25 60 gives 83 80, while 25
// 5F gives 83 7E.
extern "C" MBKIT_API int mbjispair2sjis(int *p1, int *p2) {
    if (p1 == nullptr || p2 == nullptr) return 0;
    legacy::jis_pair_to_sjis(*p1, *p2);
    return *p1;
}

extern "C" MBKIT_API void mbhankaku2zenkaku(const char **cursor, int *p1, int *p2, int kind) {
    legacy::hankaku_to_zenkaku(cursor, p1, p2, kind);
}

extern "C" MBKIT_API int mbsjis2euclen(const char *s) {
    return legacy::sjis_length_in_euc(s);
}
extern "C" MBKIT_API int mbeuc2sjislen(const char *s) {
    return legacy::euc_length_in_sjis(s);
}
extern "C" MBKIT_API int mbeucleadlen(const char *p) {
    return legacy::euc_lead_length(p);
}
extern "C" MBKIT_API int mbsjisleadlen(const char *p) {
    return legacy::sjis_lead_length(p);
}

extern "C" MBKIT_API char *mbsjis2euc(const char *src, char *out) {
    return unbounded(legacy::sjis_to_euc, src, out);
}
extern "C" MBKIT_API char *mbeuc2sjis(const char *src, char *out) {
    return unbounded(legacy::euc_to_sjis, src, out);
}
// Escapes make short text grow most: the pair 88 9F needs 3 + 2 + 3 bytes and the terminator, 9 in
// all, beyond 3 * n + 1 = 7.
extern "C" MBKIT_API char *mbsjis2jis(const char *src, char *out) {
    return unbounded(legacy::sjis_to_jis, src, out);
}
extern "C" MBKIT_API char *mbjis2sjis(const char *src, char *out) {
    return unbounded(legacy::jis_to_sjis, src, out);
}
extern "C" MBKIT_API char *mbjis2euc(const char *src, char *out) {
    return unbounded(legacy::jis_to_euc, src, out);
}
extern "C" MBKIT_API char *mbeuc2jis(const char *src, char *out) {
    return unbounded(legacy::euc_to_jis, src, out);
}
extern "C" MBKIT_API char *mbbig52euctw(const char *src, char *out) {
    return unbounded(legacy::big5_to_euctw, src, out);
}
extern "C" MBKIT_API char *mbeuctw2big5(const char *src, char *out) {
    return unbounded(legacy::euctw_to_big5, src, out);
}

// Bytes read here are consumed, so a caller that converts the same stream must reposition it
// first. A4 A2 alone gives 6; a following FD settles it as 4.
extern "C" MBKIT_API int mbdetectjapanese(FILE *stream) {
    return legacy::detect_japanese(stream);
}
