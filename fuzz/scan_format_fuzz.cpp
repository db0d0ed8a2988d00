// The scan engine with a format from the input, over a text from the input.
// Every argument slot points to its own block of 1 KB, more than any field
// of a text of at most 200 bytes can store (a character field stores at
// most four bytes per input byte), and at most 24 directives are kept
// while 32 slots are passed, so no conversion writes outside its block.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "mbkit/codeset.h"
#include "mbkit/mode.h"
#include "mbkit/scan.h"

namespace {

constexpr std::size_t kSlots = 32;
constexpr std::size_t kSlotBytes = 1024;
constexpr int kMaxSpecs = 24;
constexpr std::size_t kMaxText = 200;

std::string bounded_format(const std::string &format) {
    std::string out;
    int specs = 0;
    for (char c : format) {
        // "%*" reads no argument, but each '%' counts, which keeps the bound.
        if (c == '%' && ++specs > kMaxSpecs) break;
        out.push_back(c);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    u8setmode(1);
    mbsetcodeset(65);
    return 0;
}

// The input: format, a 0 byte, then the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string input(reinterpret_cast<const char *>(data), size);
    const std::size_t cut = input.find('\0');
    if (cut == std::string::npos) return 0;
    const std::string format = bounded_format(input.substr(0, cut));
    const std::string text = input.substr(cut + 1, kMaxText);
    std::vector<std::uint64_t> arena(kSlots * kSlotBytes / sizeof(std::uint64_t));
    void *a[kSlots];
    for (std::size_t i = 0; i < kSlots; ++i)
        a[i] = reinterpret_cast<char *>(arena.data()) + i * kSlotBytes;
    u8sscanf(text.c_str(), format.c_str(), a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8],
             a[9], a[10], a[11], a[12], a[13], a[14], a[15], a[16], a[17], a[18], a[19], a[20],
             a[21], a[22], a[23], a[24], a[25], a[26], a[27], a[28], a[29], a[30], a[31]);
    if (FILE *f = fmemopen(const_cast<char *>(text.data()), text.size(), "rb")) {
        u8fscanf(f, format.c_str(), a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9],
                 a[10], a[11], a[12], a[13], a[14], a[15], a[16], a[17], a[18], a[19], a[20], a[21],
                 a[22], a[23], a[24], a[25], a[26], a[27], a[28], a[29], a[30], a[31]);
        std::fclose(f);
    }
    return 0;
}
