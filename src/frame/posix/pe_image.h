// Reader of the resources of Windows PE images (PE32 and PE32+): the
// resource directory tree (type, name, language), message tables and string
// tables. It reads only the bytes it is given; every offset, count and
// length taken from the image is checked against them first, so a
// truncated or malformed image answers "not found", never a read outside.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace mbkit::win::posix {

inline constexpr uint16_t kResourceString = 6;
inline constexpr uint16_t kResourceMessageTable = 11;

using Bytes = std::span<const uint8_t>;

// One message-table entry: its text bytes without the entry header, as
// stored (trailing NULs included); UTF-16LE when unicode is set, else bytes
// in the ANSI code page of the entry's language.
struct MessageEntry {
    Bytes text;
    bool unicode = false;
};

class PeImage {
  public:
    // The image in file, or nothing when it is not a PE image with a
    // resource directory inside the file.
    static std::optional<PeImage> parse(Bytes file);

    // The data of resource (type, name) in exactly this language.
    std::optional<Bytes> find(uint16_t type, uint16_t name, uint16_t language) const;

    // The languages resource (type, name) exists in, in directory order.
    std::vector<uint16_t> languages(uint16_t type, uint16_t name) const;

    // Whether the image has any resource of this type.
    bool has_type(uint16_t type) const;

  private:
    PeImage(Bytes file, Bytes sections, uint16_t section_count, Bytes tree)
        : file_(file), sections_(sections), section_count_(section_count), tree_(tree) {}

    // The file bytes of size bytes at rva, when the file holds them all.
    std::optional<Bytes> rva_bytes(uint32_t rva, uint32_t size) const;
    // Offset in tree_ of the child id of the directory at dir, of the kind
    // asked for (a directory, or a data entry).
    std::optional<uint32_t> child(uint32_t dir, uint16_t id, bool want_directory) const;
    std::optional<uint32_t> name_directory(uint16_t type, uint16_t name) const;

    Bytes file_;
    Bytes sections_;          // the section table
    uint16_t section_count_;  // rows in it
    Bytes tree_;              // from the resource directory to the end of its section's file bytes
};

// Entry id of a message table (RT_MESSAGETABLE data), or nothing.
std::optional<MessageEntry> find_message(Bytes table, uint32_t id);

// String id of a string table block (RT_STRING data, 16 counted UTF-16
// strings), as UTF-16LE bytes; nothing when the block is malformed.
std::optional<Bytes> find_string(Bytes block, uint32_t id);

}  // namespace mbkit::win::posix
