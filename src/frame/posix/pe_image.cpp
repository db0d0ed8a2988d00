// Resources of PE images, read with a bounds check on every value taken from
// the image. The resource tree has exactly three levels (type, name,
// language) and is walked by id, never recursively, so a directory entry
// that points back at a parent cannot loop: it is simply the wrong kind of
// child at the level where it is met.
#include "frame/posix/pe_image.h"

#include <cstring>

namespace mbkit::win::posix {

namespace {

constexpr uint32_t kDirectoryBit = 0x80000000u;
constexpr uint32_t kNamedBit = 0x80000000u;
constexpr uint16_t kMagicPe32 = 0x10b;
constexpr uint16_t kMagicPe32Plus = 0x20b;
constexpr uint32_t kResourceDirectoryIndex = 2;
constexpr std::size_t kSectionHeaderSize = 40;

// Little-endian reads that answer nothing when the bytes are not all there.
std::optional<uint16_t> u16(Bytes b, std::size_t at) {
    if (at > b.size() || b.size() - at < 2) return std::nullopt;
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

std::optional<uint32_t> u32(Bytes b, std::size_t at) {
    if (at > b.size() || b.size() - at < 4) return std::nullopt;
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

std::optional<Bytes> sub(Bytes b, std::size_t at, std::size_t size) {
    if (at > b.size() || b.size() - at < size) return std::nullopt;
    return b.subspan(at, size);
}

struct Section {
    uint32_t rva, virtual_size, raw_size, raw_offset;
};

std::optional<Section> section_at(Bytes table, uint16_t index) {
    std::size_t at = std::size_t{index} * kSectionHeaderSize;
    auto vsize = u32(table, at + 8), rva = u32(table, at + 12);
    auto raw_size = u32(table, at + 16), raw_offset = u32(table, at + 20);
    if (!vsize || !rva || !raw_size || !raw_offset) return std::nullopt;
    return Section{*rva, *vsize, *raw_size, *raw_offset};
}

// The file bytes a section holds (its raw data, cut to the file's end and to
// its virtual size when that is set and smaller).
Bytes section_bytes(Bytes file, const Section &s) {
    if (s.raw_offset >= file.size()) return {};
    std::size_t size = std::min<std::size_t>(s.raw_size, file.size() - s.raw_offset);
    if (s.virtual_size != 0) size = std::min<std::size_t>(size, s.virtual_size);
    return file.subspan(s.raw_offset, size);
}

}  // namespace

std::optional<PeImage> PeImage::parse(Bytes file) {
    if (file.size() < 64 || file[0] != 'M' || file[1] != 'Z') return std::nullopt;
    auto pe = u32(file, 0x3c);
    if (!pe || !sub(file, *pe, 24) || std::memcmp(file.data() + *pe, "PE\0\0", 4) != 0)
        return std::nullopt;
    auto section_count = u16(file, *pe + 6);
    auto optional_size = u16(file, *pe + 20);
    std::size_t optional_at = std::size_t{*pe} + 24;
    auto magic = u16(file, optional_at);
    if (!section_count || !optional_size || !magic) return std::nullopt;
    std::size_t directories_at;
    if (*magic == kMagicPe32)
        directories_at = 96;
    else if (*magic == kMagicPe32Plus)
        directories_at = 112;
    else
        return std::nullopt;
    auto directory_count = u32(file, optional_at + directories_at - 4);
    if (!directory_count || *directory_count <= kResourceDirectoryIndex) return std::nullopt;
    std::size_t resource_at = directories_at + 8 * kResourceDirectoryIndex;
    if (resource_at + 8 > *optional_size) return std::nullopt;
    auto resource_rva = u32(file, optional_at + resource_at);
    if (!resource_rva || *resource_rva == 0) return std::nullopt;
    auto sections =
        sub(file, optional_at + *optional_size, std::size_t{*section_count} * kSectionHeaderSize);
    if (!sections) return std::nullopt;
    for (uint16_t i = 0; i < *section_count; ++i) {
        auto s = section_at(*sections, i);
        if (!s) return std::nullopt;
        Bytes raw = section_bytes(file, *s);
        if (*resource_rva < s->rva || *resource_rva - s->rva >= raw.size()) continue;
        Bytes tree = raw.subspan(*resource_rva - s->rva);
        return PeImage(file, *sections, *section_count, tree);
    }
    return std::nullopt;
}

std::optional<Bytes> PeImage::rva_bytes(uint32_t rva, uint32_t size) const {
    for (uint16_t i = 0; i < section_count_; ++i) {
        auto s = section_at(sections_, i);
        if (!s) return std::nullopt;
        Bytes raw = section_bytes(file_, *s);
        if (rva < s->rva || rva - s->rva >= raw.size()) continue;
        return sub(raw, rva - s->rva, size);
    }
    return std::nullopt;
}

std::optional<uint32_t> PeImage::child(uint32_t dir, uint16_t id, bool want_directory) const {
    auto named = u16(tree_, std::size_t{dir} + 12), ids = u16(tree_, std::size_t{dir} + 14);
    if (!named || !ids) return std::nullopt;
    std::size_t first = std::size_t{dir} + 16;
    for (std::size_t i = 0; i < std::size_t{*named} + *ids; ++i) {
        auto name = u32(tree_, first + 8 * i), target = u32(tree_, first + 8 * i + 4);
        if (!name || !target) return std::nullopt;
        if ((*name & kNamedBit) != 0 || *name != id) continue;
        if (((*target & kDirectoryBit) != 0) != want_directory) return std::nullopt;
        return *target & ~kDirectoryBit;
    }
    return std::nullopt;
}

std::optional<uint32_t> PeImage::name_directory(uint16_t type, uint16_t name) const {
    auto types = child(0, type, true);
    if (!types) return std::nullopt;
    return child(*types, name, true);
}

std::optional<Bytes> PeImage::find(uint16_t type, uint16_t name, uint16_t language) const {
    auto names = name_directory(type, name);
    if (!names) return std::nullopt;
    auto entry = child(*names, language, false);
    if (!entry) return std::nullopt;
    auto rva = u32(tree_, *entry), size = u32(tree_, std::size_t{*entry} + 4);
    if (!rva || !size) return std::nullopt;
    return rva_bytes(*rva, *size);
}

std::vector<uint16_t> PeImage::languages(uint16_t type, uint16_t name) const {
    std::vector<uint16_t> out;
    auto dir = name_directory(type, name);
    if (!dir) return out;
    auto named = u16(tree_, std::size_t{*dir} + 12), ids = u16(tree_, std::size_t{*dir} + 14);
    if (!named || !ids) return out;
    for (std::size_t i = 0; i < *ids; ++i) {
        auto lang = u32(tree_, std::size_t{*dir} + 16 + 8 * (std::size_t{*named} + i));
        if (!lang) break;
        if ((*lang & kNamedBit) == 0 && *lang <= 0xffff)
            out.push_back(static_cast<uint16_t>(*lang));
    }
    return out;
}

bool PeImage::has_type(uint16_t type) const {
    return child(0, type, true).has_value();
}

// A message table: a count of blocks (low id, high id, offset of the first
// entry); the entries of a block follow each other, each a 16-bit length
// (header included), 16-bit flags (1: UTF-16) and the text.
std::optional<MessageEntry> find_message(Bytes table, uint32_t id) {
    auto blocks = u32(table, 0);
    if (!blocks) return std::nullopt;
    for (uint32_t b = 0; b < *blocks; ++b) {
        std::size_t at = 4 + std::size_t{b} * 12;
        auto low = u32(table, at), high = u32(table, at + 4), offset = u32(table, at + 8);
        if (!low || !high || !offset) return std::nullopt;
        if (id < *low || id > *high) continue;
        std::size_t entry = *offset;
        for (uint32_t n = *low;; ++n) {
            auto length = u16(table, entry), flags = u16(table, entry + 2);
            if (!length || !flags || *length < 4) return std::nullopt;
            if (n == id) {
                auto text = sub(table, entry + 4, *length - 4u);
                if (!text) return std::nullopt;
                return MessageEntry{*text, (*flags & 1) != 0};
            }
            entry += *length;
        }
    }
    return std::nullopt;
}

std::optional<Bytes> find_string(Bytes block, uint32_t id) {
    std::size_t at = 0;
    for (uint32_t i = 0; i < 16; ++i) {
        auto length = u16(block, at);
        if (!length) return std::nullopt;
        if (i == (id & 15)) return sub(block, at + 2, std::size_t{*length} * 2);
        at += 2 + std::size_t{*length} * 2;
    }
    return std::nullopt;
}

}  // namespace mbkit::win::posix
