// Message-table entries of data-file modules as UTF-16.
#include "frame/posix/message_source.h"
#include "frame/posix/module_object.h"

namespace mbkit::win::posix {

namespace {

std::u16string unicode_text(Bytes text) {
    std::u16string out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        char16_t unit = static_cast<char16_t>(text[i] | (text[i + 1] << 8));
        if (unit == 0) break;
        out.push_back(unit);
    }
    return out;
}

}  // namespace

std::optional<std::u16string> module_message(HMODULE module, DWORD id, DWORD language,
                                             DWORD &error) {
    auto object = handle_get_as<ModuleObject>(module, HandleKind::Module);
    if (!object) {
        error = ERROR_INVALID_HANDLE;
        return std::nullopt;
    }
    if (!object->image()) {  // a native module carries no message table here
        error = ERROR_RESOURCE_TYPE_NOT_FOUND;
        return std::nullopt;
    }
    const PeImage &image = *object->image();
    auto chosen = resource_language(image, kResourceMessageTable, 1, language, error);
    if (!chosen) return std::nullopt;
    auto table = image.find(kResourceMessageTable, 1, *chosen);
    auto entry = table ? find_message(*table, id) : std::nullopt;
    if (!entry) {
        error = ERROR_MR_MID_NOT_FOUND;
        return std::nullopt;
    }
    if (entry->unicode) return unicode_text(entry->text);
    auto text = decode_code_page(ansi_page_for_language(*chosen), entry->text);
    if (!text) error = ERROR_NO_UNICODE_TRANSLATION;
    return text;
}

}  // namespace mbkit::win::posix
