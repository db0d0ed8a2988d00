// The PE resource reader over arbitrary bytes: parse, every lookup of the
// modules layer, and the found texts decoded and formatted. No crash, no
// read outside the input (ASan: the input is a heap copy of its exact size).
#include <cstdint>
#include <string>
#include <vector>

#include "frame/posix/message_format.h"
#include "frame/posix/message_source.h"
#include "frame/posix/pe_image.h"

namespace posix = mbkit::win::posix;

namespace {

// Formats one text twice, under two option pairs and with an empty third argument; the results are
// dropped, since only a crash or a bad read counts here.
void format(const std::u16string &text) {
    std::u16string out;
    DWORD error = 0;
    posix::format_message_text(text, {0, true}, {}, out, error);
    posix::format_message_text(text, {40, false}, {}, out, error);
}

void messages(const posix::PeImage &image) {
    for (uint16_t language : image.languages(posix::kResourceMessageTable, 1)) {
        auto table = image.find(posix::kResourceMessageTable, 1, language);
        if (!table) continue;
        // Small ids, two with high bits set, and the largest 32-bit value, which tries range
        // comparisons at their upper edge.
        for (uint32_t id : {0u, 1u, 2u, 3u, 0x1010005u, 0x1020001u, 0xffffffffu}) {
            auto entry = posix::find_message(*table, id);
            if (!entry) continue;
            if (entry->unicode) {
                std::u16string text;
                // Pairs bytes low half first, so 41 00 gives 0x0041; i + 1 < size leaves out an
                // odd last byte, and 5 bytes yield two units.
                for (std::size_t i = 0; i + 1 < entry->text.size(); i += 2)
                    text.push_back(static_cast<char16_t>(entry->text[i] | entry->text[i + 1] << 8));
                format(text);
            } else if (auto text = posix::decode_code_page(posix::ansi_page_for_language(language),
                                                           entry->text)) {
                format(*text);
            }
        }
    }
}

void strings(const posix::PeImage &image) {
    for (uint16_t block : {1, 2, 7, 0xffff}) {
        for (uint16_t language : image.languages(posix::kResourceString, block)) {
            auto data = image.find(posix::kResourceString, block, language);
            // A string block holds 16 strings, so ids 0 to 15 try each slot; testing data in the
            // condition skips the loop when the lookup found nothing.
            for (uint32_t id = 0; data && id < 16; ++id)
                (void)posix::find_string(*data, id);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 20)) return 0;
    // Declared before image and so destroyed after it, which keeps the bytes alive through both
    // walks.
    std::vector<uint8_t> file(data, data + size);
    auto image = posix::PeImage::parse(posix::Bytes(file.data(), file.size()));
    if (!image) return 0;
    messages(*image);
    strings(*image);
    return 0;
}
