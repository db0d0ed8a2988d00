// LoadStringA/W from the string tables (RT_STRING) of data-file modules.
// String id n lives in block n / 16 + 1 at position n % 16.
#include <algorithm>

#include "frame/posix/acp_fit.h"
#include "frame/posix/file_errors.h"
#include "frame/posix/message_source.h"
#include "frame/posix/module_object.h"
#include "frame/posix/narrow_text.h"
#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

namespace {

// The bytes (UTF-16LE, inside the mapping) of string id; nothing with the
// last error set.
std::optional<Bytes> string_bytes(HINSTANCE instance, UINT id) {
    auto module = handle_get_as<ModuleObject>(instance, HandleKind::Module);
    if (!module) {
        win::SetLastError(ERROR_INVALID_HANDLE);
        return std::nullopt;
    }
    // This error stands when the module has no image or the id is above 0xfffff, as the lookup is
    // then skipped.
    DWORD error = ERROR_RESOURCE_TYPE_NOT_FOUND;
    std::optional<Bytes> text;
    if (module->image() && id <= 0xfffff) {
        const PeImage &image = *module->image();
        // Strings are stored in blocks of 16 numbered from 1: id 100 gives 100 >> 4 = 6, so block
        // 7, where it sits at position 4.
        auto block_id = static_cast<uint16_t>((id >> 4) + 1);
        if (auto language = resource_language(image, kResourceString, block_id, 0, error)) {
            auto block = image.find(kResourceString, block_id, *language);
            text = block ? find_string(*block, id) : std::nullopt;
            // Once the block's language is known, the missing thing can only be the string itself.
            // The value is used only if text turns out absent or empty.
            error = ERROR_RESOURCE_NAME_NOT_FOUND;
        }
    }
    // An empty slot counts as a missing string, so callers never get a zero-length success.
    if (!text || text->empty()) {
        win::SetLastError(error);
        return std::nullopt;
    }
    return text;
}

std::u16string wide_of(Bytes bytes) {
    std::u16string out(bytes.size() / 2, u'\0');
    // Joins byte pairs low byte first, whatever the host's byte order or the data's alignment: 41
    // 30 becomes 0x3041. An odd last byte is dropped by the division above.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return out;
}

}  // namespace

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size) {
    if (buffer == nullptr || size < 0) {
        win::SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Out of memory (the module's resource directory, the text): 0 and
    // ERROR_NOT_ENOUGH_MEMORY.
    return out_of_memory_fails(
        [&] {
            auto bytes = string_bytes(instance, id);
            if (!bytes) {
                // With size 0 the buffer stands for a pointer variable, so nothing is written to
                // it on failure.
                if (size > 0) buffer[0] = 0;
                return 0;
            }
            std::size_t length = bytes->size() / 2;
            // The buffer must have room for a pointer here. The return value is the full length,
            // which the caller needs because the text in the module need not end in a NUL.
            if (size == 0) {  // the caller gets a read-only pointer to the text in the module
                *reinterpret_cast<const void **>(buffer) = bytes->data();
                return static_cast<int>(length);
            }
            std::u16string text = wide_of(*bytes);
            // One unit is kept for the terminator: 20 units into a size of 10 copies 9 and returns
            // 9, while a size of 1 stores only the NUL.
            std::size_t n = std::min(length, static_cast<std::size_t>(size) - 1);
            std::copy_n(text.data(), n, buffer);
            buffer[n] = 0;
            return static_cast<int>(n);
        },
        0);
}

int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
    // Unlike LoadStringW, this form has no pointer result, so a size of 0 is an error.
    if (buffer == nullptr || size <= 0) {
        win::SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Set before the lookup so that each later failure leaves an empty string behind.
    buffer[0] = '\0';
    return out_of_memory_fails(
        [&] {
            auto bytes = string_bytes(instance, id);
            if (!bytes) return 0;
            // The limit leaves one byte for the NUL; the writes below rely on the fitted text
            // being no longer than size - 1 bytes.
            auto text = fit_to_acp(wide_of(*bytes), static_cast<std::size_t>(size) - 1);
            if (!text) return fail_as(0, ERROR_NOT_ENOUGH_MEMORY);
            std::copy(text->begin(), text->end(), buffer);
            buffer[text->size()] = '\0';
            return static_cast<int>(text->size());
        },
        0);
}

}  // namespace mbkit::win::posix
