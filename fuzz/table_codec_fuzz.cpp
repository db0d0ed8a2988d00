// The Shift_JIS <-> UTF-8 table codec against ICU's converters on arbitrary
// bytes: the first byte picks the direction and where the input is split into
// two calls (a unit held across them); both must write the same bytes. The
// same input repeated to a full block must convert in one pass exactly as
// the block walk and the engine convert it, for the table pairs and the
// Shift_JIS arithmetic pairs.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "codeset/engine.h"
#include "codeset/icu_converter_pair.h"
#include "codeset/registry.h"
#include "codeset/sjis_utf8_codec.h"
#include "codeset/table_blocks.h"
#include "textio/stream_convert.h"

namespace {

namespace cs = mbkit::codeset;
namespace tx = mbkit::textio;

std::string run_icu(bool to_utf8, const std::string &a, const std::string &b) {
    const char *sjis = cs::find_descriptor(cs::kShiftJisId)->converter;
    const char *utf8 = cs::find_descriptor(cs::kUtf8Id)->converter;
    cs::icu::ConverterPair pair(to_utf8 ? sjis : utf8, to_utf8 ? utf8 : sjis,
                                {.close_shift_state = false, .utf8_target = to_utf8});
    std::vector<char> out(3 * (a.size() + b.size()) + 2);
    std::size_t n = pair.convert(a.data(), a.size(), out.data(), out.size()).written;
    n += pair.convert(b.data(), b.size(), out.data() + n, out.size() - n).written;
    return std::string(out.data(), n);
}

std::string run_tables(bool to_utf8, const std::string &a, const std::string &b) {
    cs::SjisUtf8Codec codec(*cs::sjis_utf8_tables(), to_utf8);
    std::vector<char> out(3 * (a.size() + b.size()) + 2);
    std::size_t n = codec.convert(a.data(), a.size(), out.data(), out.size()).written;
    n += codec.convert(b.data(), b.size(), out.data() + n, out.size() - n).written;
    return std::string(out.data(), n);
}

const int kPairs[][2] = {{cs::kShiftJisId, cs::kUtf8Id},     {cs::kUtf8Id, cs::kShiftJisId},
                         {cs::kEucJpId, cs::kUtf8Id},        {cs::kUtf8Id, cs::kEucJpId},
                         {cs::kShiftJisId, cs::kEucJpId},    {cs::kEucJpId, cs::kShiftJisId},
                         {cs::kShiftJisId, cs::kIso2022JpId}};

void check_full_block(const std::string &text, int from, int to) {
    if (text.empty()) return;
    std::string block;
    while (block.size() < static_cast<std::size_t>(tx::kBlockBytes))
        block += text;
    block.resize(tx::kBlockBytes);
    std::vector<char> out(5 * block.size() + 16);
    cs::FullBlock full{};
    if (!cs::convert_full_block(block.c_str(), block.size(), from, to, out.data(), &full)) return;
    const std::size_t kept = tx::whole_characters(block.data(), block.size(), from);
    block.resize(kept);
    std::vector<char> want(5 * block.size() + 16);
    const std::size_t n = cs::convert(block.c_str(), from, want.data(), want.size(), to);
    if (full.kept != kept || full.written != n || std::memcmp(out.data(), want.data(), n) != 0)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 2 || cs::sjis_utf8_tables() == nullptr) return 0;
    const bool to_utf8 = (data[0] & 1) != 0;
    std::string text(reinterpret_cast<const char *>(data + 2), size - 2);
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    const std::size_t split = text.empty() ? 0 : data[1] % (text.size() + 1);
    const std::string a = text.substr(0, split), b = text.substr(split);
    if (run_tables(to_utf8, a, b) != run_icu(to_utf8, a, b)) std::abort();
    // Past the threshold, so that the engine's own paths use the tables too.
    if (cs::sjis_utf8_tables_after(text.size()) != nullptr) {
        const int *pair = kPairs[(data[0] >> 1) % std::size(kPairs)];
        check_full_block(text, pair[0], pair[1]);
    }
    return 0;
}
