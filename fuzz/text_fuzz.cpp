// Text parsers over arbitrary bytes: pair lists, XML declarations, the
// quoted-printable line decoder and MIME words in several codesets. No crash,
// no read or write out of bounds (ASan), outputs terminated.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mbkit/codeset.h"
#include "mbkit/mime.h"
#include "mbkit/txt.h"
#include "mbstring/mime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1 || size > 4096) return 0;
    static const int kNative[] = {0, 4, 5, 9, 65};
    mbsetcodeset(kNative[data[0] % 5]);
    std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    const char *s = text.c_str();  // stops at an embedded NUL, as callers' strings do

    txtpairlist list;
    if (txtpairsparse(s, &list) == 0) std::free(list.pairs);

    std::vector<char> enc(326);
    xmlencget(s, enc.data());
    char *rewritten = nullptr;
    xmlencset(s, 65, &rewritten);
    std::free(rewritten);

    std::string decoded;
    mbkit::mime::decode_quoted_printable_line(s, decoded);

    std::vector<char> words(40 * std::strlen(s) + 64);
    static const int kMail[][2] = {{3, 5},   {3, 65}, {0, 0}, {65, 65}, {13, 13},
                                   {17, 24}, {7, 65}, {9, 9}, {11, 13}, {12, 0}};
    const auto &m = kMail[data[0] % 10];
    mbmimeencode(words.data(), s, m[0], m[1]);
    return 0;
}
