// The print and scan engines' number conversions done the slow way, with a
// number formatter created afresh for every conversion, for the differential
// checks (bench/fmt_differential.cpp, fuzz/fmt_differential_fuzz.cpp).
#pragma once

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/parsepos.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fmtio/scan_engine.h"
#include "fmtio/scan_source.h"

namespace mbkit::reference {

// The five locales the checks cover: ASCII digits with '.' and ',' as the
// separator, and Arabic-Indic digits with bidi marks in the signs.
inline constexpr const char *kLocales[] = {"en_US", "de_DE", "fr_FR", "ja_JP", "ar_EG"};

inline void set_default_locale(const char *name) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(name), status);
}

inline std::unique_ptr<icu::DecimalFormat> fresh_formatter() {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> nf(icu::NumberFormat::createInstance(status));
    if (U_FAILURE(status) || dynamic_cast<icu::DecimalFormat *>(nf.get()) == nullptr)
        return nullptr;
    return std::unique_ptr<icu::DecimalFormat>(static_cast<icu::DecimalFormat *>(nf.release()));
}

// The body of one e/E/f/g/G conversion: at most 87 bytes of whole code points.
inline std::string float_body(char conversion, int precision, double value) {
    auto df = fresh_formatter();
    if (!df) return "";
    auto render = [&](bool sci) {
        df->setScientificNotation(sci);
        df->setMinimumFractionDigits(precision < 0 ? 0 : precision);
        df->setMaximumFractionDigits(precision < 0 ? 6 : precision);
        df->setDecimalSeparatorAlwaysShown(sci);
        df->setGroupingUsed(false);
        icu::UnicodeString text;
        df->format(value, text);
        return text;
    };
    icu::UnicodeString text;
    bool sci = conversion == 'e' || conversion == 'E';
    if (conversion == 'f' || sci) {
        text = render(sci);
    } else {
        icu::UnicodeString fixed = render(false), scientific = render(true);
        sci = scientific.length() < fixed.length();
        text = sci ? scientific : fixed;
    }
    if (sci && (conversion == 'E' || conversion == 'G')) text.findAndReplace(u"e", u"E");
    std::string out;
    text.toUTF8String(out);
    std::size_t keep = out.size() < 87 ? out.size() : 87;
    while (keep < out.size() && (static_cast<unsigned char>(out[keep]) & 0xC0) == 0x80)
        --keep;
    return out.substr(0, keep);
}

// The body padded to the width with spaces, on the right when left-justified.
inline std::string padded(const std::string &body, int width, bool left) {
    if (static_cast<int>(body.size()) >= width) return body;
    std::string pad(static_cast<std::size_t>(width) - body.size(), ' ');
    return left ? body + pad : pad + body;
}

// What a "%lf%n" (or "%d%n" when integer) scan of text gives.
struct ScanResult {
    int count = 0;        // fields assigned
    double real = 0;      // %lf
    int64_t integer = 0;  // %d, before narrowing
    int consumed = -1;    // %n, -1 when the number failed
    bool operator==(const ScanResult &) const = default;
};

inline ScanResult scan_number(const char *text, bool integer) {
    ScanResult r;
    auto df = fresh_formatter();
    if (!df) return r;
    df->setParseIntegerOnly(integer);
    df->setGroupingUsed(false);
    icu::UnicodeString pattern;
    df->toPattern(pattern);
    const icu::UnicodeString &sep = df->getDecimalFormatSymbols()->getConstSymbol(
        icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
    const UChar32 separator = sep.isEmpty() ? fmtio::kDone : sep.charAt(0);
    fmtio::XStringForwardCharacterIterator src(text, std::strlen(text));
    UChar32 c = src.next32PostInc();
    while (c != fmtio::kDone && u_isspace(c))
        c = src.next32PostInc();
    src.unget(c);
    src.setMark();
    UChar units[64];
    icu::UnicodeString collected(units, 0, 64);
    fmtio::fmt_collect_number(collected, pattern, src, separator);
    icu::Formattable result;
    icu::ParsePosition position(0);
    df->parse(collected, result, position);
    src.resetToMark();
    if (position.getIndex() == 0) return r;
    for (int32_t left = position.getIndex(); left > 0;) {
        UChar32 d = src.next32PostInc();
        if (d == fmtio::kDone) break;
        left -= U16_LENGTH(d);
    }
    UErrorCode status = U_ZERO_ERROR;
    r.count = 1;
    if (integer) {
        r.integer = static_cast<int32_t>(result.getInt64(status));
    } else {
        r.real = result.getDouble(status);
    }
    r.consumed = src.getPosition();
    return r;
}

}  // namespace mbkit::reference
