// Conversion of header text into the byte form of its mail charset.
#include <unicode/normalizer2.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <memory>
#include <vector>

#include "codeset/converted.h"
#include "codeset/engine.h"
#include "codeset/registry.h"
#include "frame/icu_converter.h"
#include "mbstring/mime.h"

namespace mbkit::mime {

namespace {

using icu_converters::Converter;

// The result is null when ICU cannot open the name, so callers test it before use. ucnv_close
// accepts the null pointer that a failed open leaves.
Converter open_converter(const char *name) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter *c = ucnv_open(name, &status);
    if (U_FAILURE(status)) {
        ucnv_close(c);
        return nullptr;
    }
    return Converter(c);
}

// Order does not matter, so each pair needs listing once for both directions.
bool is_pair(int a, int b, int x, int y) {
    return (a == x && b == y) || (a == y && b == x);
}

// Whether the conversion engine converts this pair (rather than copying it).
bool engine_converts(const codeset::CodesetDescriptor &f, const codeset::CodesetDescriptor &t,
                     int from, int to) {
    // The flags of both sides are merged, so a property of either one decides. Wide form is tested
    // first and therefore wins over UTF-8.
    uint8_t flags = f.flags | t.flags;
    if (flags & codeset::kFlagWideForm) return false;
    if (flags & codeset::kFlagUtf8) return true;
    return is_pair(from, to, MBKIT_CS_EUC_JP, MBKIT_CS_SHIFT_JIS) ||
           is_pair(from, to, MBKIT_CS_ISO_2022_JP, MBKIT_CS_EUC_JP) ||
           is_pair(from, to, MBKIT_CS_ISO_2022_JP, MBKIT_CS_SHIFT_JIS) ||
           is_pair(from, to, MBKIT_CS_BIG5, MBKIT_CS_EUC_TW);
}

void convert_with_engine(const std::string &src, int from, int to, std::string &out) {
    // The room is an upper estimate; only the n bytes that the engine reports are appended.
    std::vector<char> buf(codeset::converted_room(src.size()));
    size_t n = codeset::convert(src.c_str(), from, buf.data(), buf.size(), to);
    out.append(buf.data(), n);
}

// ICU from one converter to another, flushed, so that a stateful target
// (ISO-2022-CN, ISO-2022-KR) ends in its initial state.
void convert_with_icu(const std::string &src, const char *from_name, const char *to_name,
                      std::string &out) {
    Converter from = open_converter(from_name), to = open_converter(to_name);
    if (!from || !to) return;
    // Ten source bytes get 96 bytes of room. The size does not limit the result, since the loop
    // empties the buffer and goes on after an overflow; the 16 keeps it non-empty for empty input.
    std::vector<char> buf(8 * src.size() + 16);
    UChar pivot[1024];
    // These pointers and s stay outside the loop because they carry the position between rounds:
    // after an overflow the pivot can still hold UTF-16 units that are read but not yet written.
    UChar *pivot_source = pivot, *pivot_target = pivot;
    const char *s = src.data();
    const char *s_end = s + src.size();
    for (;;) {
        char *t = buf.data();
        // ICU calls return at once on a failure status, so each round needs a fresh one.
        UErrorCode status = U_ZERO_ERROR;
        // The reset argument is false so that a later round keeps the shift state; flush is true
        // because s_end is the real end of the input.
        ucnv_convertEx(to.get(), from.get(), &t, buf.data() + buf.size(), &s, s_end, pivot,
                       &pivot_source, &pivot_target, pivot + 1024, false, true, &status);
        out.append(buf.data(), static_cast<size_t>(t - buf.data()));
        // Success and every other error end the loop, and the bytes appended so far stay in out.
        if (status != U_BUFFER_OVERFLOW_ERROR) return;
    }
}

// Half-width katakana (U+FF61-U+FF9F) have no ISO-2022-JP form. They become
// the full-width characters that Shift_JIS text turns them into: each one
// its compatibility form, a sound mark its spacing form (U+309B, U+309C),
// with no joining of kana and mark.
icu::UnicodeString full_width_katakana(const icu::UnicodeString &text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2 *nfkc = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status)) return text;
    icu::UnicodeString result;
    for (int32_t i = 0; i < text.length(); ++i) {
        UChar c = text[i];
        if (c < 0xFF61 || c > 0xFF9F) {
            result += c;
            continue;
        }
        // Normalizing one character at a time prevents composition: U+FF76 U+FF9E becomes U+30AB
        // U+309B here, while NFKC over both would give U+30AC.
        icu::UnicodeString full = nfkc->normalize(icu::UnicodeString(c), status);
        if (full == icu::UnicodeString(static_cast<UChar>(0x3099)))
            full = static_cast<UChar>(0x309B);
        if (full == icu::UnicodeString(static_cast<UChar>(0x309A)))
            full = static_cast<UChar>(0x309C);
        // The status is not cleared within the loop, so after a failure the remaining half-width
        // characters are kept unchanged.
        result += U_SUCCESS(status) ? full : icu::UnicodeString(c);
    }
    return result;
}

void utf8_to_iso2022jp(const std::string &src, std::string &out) {
    icu::UnicodeString text = full_width_katakana(icu::UnicodeString::fromUTF8(src));
    Converter jis = open_converter(codeset::g_table.by_id[MBKIT_CS_ISO_2022_JP]->converter);
    if (!jis) return;
    UErrorCode status = U_ZERO_ERROR;
    // This call only measures. It reports an overflow even when all is well, so the length is
    // checked instead of the status, which is then reset for the real call.
    int32_t needed =
        ucnv_fromUChars(jis.get(), nullptr, 0, text.getBuffer(), text.length(), &status);
    if (needed <= 0) return;
    // One extra byte holds the terminator: U+3042 needs 8 bytes (escape 3, character 2, escape 3),
    // so the buffer has 9.
    std::vector<char> buf(static_cast<size_t>(needed) + 1);
    status = U_ZERO_ERROR;
    ucnv_fromUChars(jis.get(), buf.data(), needed + 1, text.getBuffer(), text.length(), &status);
    if (U_SUCCESS(status)) out.append(buf.data(), static_cast<size_t>(needed));
}

}  // namespace

void convert_for_mail(const std::string &src, int from, int to, std::string &out) {
    const codeset::CodesetDescriptor *f = codeset::find_descriptor(from);
    const codeset::CodesetDescriptor *t = codeset::find_descriptor(to);
    if (from == to || f == nullptr || t == nullptr) {
        if (from == to)
            out += src;
        else
            convert_with_engine(src, from, to, out);  // the engine's answer for unknown ids
        return;
    }
    // This must come before the engine test, which could otherwise take the pair and skip the
    // katakana step.
    if (to == MBKIT_CS_ISO_2022_JP && from == MBKIT_CS_UTF8) return utf8_to_iso2022jp(src, out);
    bool stateful_target = (t->flags & codeset::kFlagIso2022) && to != MBKIT_CS_ISO_2022_JP;
    // Stateful targets pass on to ICU, whose flush returns them to the initial state.
    if (engine_converts(*f, *t, from, to) && !stateful_target)
        return convert_with_engine(src, from, to, out);
    bool wide = (f->flags | t->flags) & codeset::kFlagWideForm;
    if (!wide && f->converter && t->converter)
        return convert_with_icu(src, f->converter, t->converter, out);
    // What remains has a wide form or lacks an ICU converter name on one side.
    convert_with_engine(src, from, to, out);
}

}  // namespace mbkit::mime
