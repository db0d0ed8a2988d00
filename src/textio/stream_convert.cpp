// Whole-stream conversion in blocks, shared by the file conversion entry
// point and the mbkit tool.
#include <cstring>
#include <string>
#include <vector>

#include "codeset/converted.h"
#include "codeset/engine.h"
#include "codeset/registry.h"
#include "codeset/table_blocks.h"
#include "frame/winsvc.h"
#include "textio/iso2022_blocks.h"
#include "textio/stream_convert.h"
#include "textio/stream_pieces.h"

namespace mbkit::textio {

using codeset::CodesetDescriptor;
using codeset::convert;
using codeset::convert_full_block;
using codeset::find_descriptor;
using codeset::FullBlock;
using codeset::kFlagIso2022;

namespace {

// Room for one converted block and the designations put before it.
constexpr std::size_t kPrefixRoom = 64;
constexpr std::size_t kConvertedRoom = codeset::converted_room(kBlockBytes + kPrefixRoom);

// An embedded NUL would end the engine's input early and lose the rest of
// the block; it becomes "?" as it does inside a full multibyte block.
void replace_nuls(char *p, std::size_t n) {
    for (char *q = p; (q = static_cast<char *>(std::memchr(q, '\0', p + n - q))) != nullptr; ++q)
        *q = '?';
}

}  // namespace

bool convert_stream(FILE *src, FILE *dst, int from, int to, const Progress &progress) {
    const CodesetDescriptor *d = find_descriptor(from);
    bool stateful = d != nullptr && (d->flags & kFlagIso2022);
    std::vector<char> block(kBlockBytes + 1);
    std::vector<char> converted(kConvertedRoom);
    Iso2022Blocks state;
    std::string text;
    std::size_t carry = 0;
    uint64_t consumed = 0;
    PieceReader reader(src);
    PieceWriter writer(dst);
    for (;;) {
        std::size_t got = reader.read(block.data() + carry, kBlockBytes - carry);
        std::size_t n = carry + got;
        bool last = n < static_cast<std::size_t>(kBlockBytes);
        if (n == 0) break;
        replace_nuls(block.data(), n);
        block[n] = '\0';
        std::size_t kept = n;
        std::size_t len = 0;
        FullBlock full{};
        if (!stateful && !last &&
            convert_full_block(block.data(), n, from, to, converted.data(), &full)) {
            // Checked, cut and converted in one pass.
            kept = full.kept;
            len = full.written;
        } else {
            if (stateful)
                kept = state.take(block.data(), n, last);
            else if (!last)
                kept = whole_characters(block.data(), n, from);
            if (kept == 0) kept = n;  // never carry a whole block
            char saved = block[kept];
            block[kept] = '\0';
            const char *input = block.data();
            if (stateful)
                input = text.assign(state.prefix())
                            .append(block.data() + state.lead(), kept - state.lead())
                            .c_str();
            len = convert(input, from, converted.data(), converted.size(), to);
            block[kept] = saved;
        }
        if (len > 0 && !writer.write(converted.data(), len)) return false;
        consumed += kept;
        if (progress) progress(consumed);
        carry = n - kept;
        std::memmove(block.data(), block.data() + kept, carry);
        if (last) break;
    }
    if (!writer.flush()) return false;
    return !win::ferror(src) && !win::ferror(dst);
}

}  // namespace mbkit::textio
