// The per-thread number formatters and the checks that let the print and
// scan engines skip them.
#include "fmtio/number_cache.h"

#include <unicode/dcfmtsym.h>
#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/parsepos.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "fmtio/plain_number.h"
#include "fmtio/print_number_formatter.h"

namespace mbkit::fmtio {

namespace {

// A thread that goes round more than four locales evicts entries and has to build their formatters
// and repeat their checks when it returns to them.
constexpr std::size_t kLocalesPerThread = 4;

// Null when ICU reports a failure. The pointer is owned before status is tested, so an object
// returned along with an error is freed too.
std::unique_ptr<icu::NumberFormat> create_formatter(const icu::Locale &locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, status));
    if (U_FAILURE(status)) return nullptr;
    return format;
}

// Probes for the formatter-free print path: signs, zeros, carries into a
// new digit, half-even ties, tiny and huge magnitudes.
constexpr double kPrintProbes[] = {
    0.0,  -0.0,  1.0, -1.5, 0.25, 1234.5678,       -0.000123456,        9.9999999,
    1e-7, -1e-7, 2.5, 3.5,  1e21, -123456789012.0, 0.30000000000000004, 5e-324};
// float_symbols turns -1 into the range 0 to 6, while 0 and 3 fix both limits. In fixed form with
// 0 to 6, 9.9999999 keeps seven digits, carries out of the top and becomes 10.
constexpr int32_t kPrintProbePrecisions[] = {-1, 0, 3};

bool same_text(const icu::UnicodeString &icu_text, const FloatText &text) {
    std::string utf8;
    icu_text.toUTF8String(utf8);
    return !text.full && text.units == icu_text.length() &&
           std::string_view(text.bytes, static_cast<std::size_t>(text.length)) == utf8;
}

}  // namespace

// format is the owner's object seen as a DecimalFormat, null when creation failed or gave another
// class. The two limits mean something only once configured is set.
struct LocaleNumbers::PrintSlot {
    std::unique_ptr<icu::NumberFormat> owner;
    icu::DecimalFormat *format = nullptr;
    bool configured = false;
    int32_t min_fraction = 0;
    int32_t max_fraction = 0;
};

struct LocaleNumbers::ParseSlot {
    std::unique_ptr<icu::NumberFormat> owner;
    icu::DecimalFormat *format = nullptr;
    icu::UnicodeString pattern;
};

LocaleNumbers::LocaleNumbers(const icu::Locale &locale) : locale_(locale) {}
// Defined after both slot types, because deleting them through unique_ptr needs the complete
// types.
LocaleNumbers::~LocaleNumbers() = default;

// The slot keeps ownership, and a later call for the same notation may reconfigure the same
// object, so use the result before asking again. A slot whose format is null stays that way:
// creation is not retried.
icu::DecimalFormat *LocaleNumbers::print_formatter(bool scientific, int32_t min_fraction,
                                                   int32_t max_fraction) {
    std::unique_ptr<PrintSlot> &slot = print_[scientific ? 1 : 0];
    if (!slot) {
        slot = std::make_unique<PrintSlot>();
        slot->owner = create_formatter(locale_);
        slot->format = dynamic_cast<icu::DecimalFormat *>(slot->owner.get());
    }
    if (slot->format == nullptr) return nullptr;
    if (!slot->configured || slot->min_fraction != min_fraction ||
        slot->max_fraction != max_fraction) {
        configure_for_print(*slot->format, scientific, min_fraction, max_fraction);
        slot->configured = true;
        slot->min_fraction = min_fraction;
        slot->max_fraction = max_fraction;
    }
    return slot->format;
}

const FloatSymbols *LocaleNumbers::float_symbols() {
    if (symbols_checked_) return symbols_.get();
    // Set before the work, so a refusal below, which leaves symbols_ null, is remembered and not
    // tried again.
    symbols_checked_ = true;
    icu::DecimalFormat *format = print_formatter(false, 0, 6);
    if (format == nullptr) return nullptr;
    auto symbols = std::make_unique<FloatSymbols>();
    if (!read_float_symbols(*format, *symbols)) return nullptr;
    for (bool scientific : {false, true}) {
        for (int32_t precision : kPrintProbePrecisions) {
            const int32_t min = precision < 0 ? 0 : precision;
            const int32_t max = precision < 0 ? 6 : precision;
            // This changes the limits of the shared slots, so a pointer taken from print_formatter
            // before the first float_symbols call may come out configured differently. Later
            // print_formatter calls compare the stored limits and apply their own.
            icu::DecimalFormat *icu_format = print_formatter(scientific, min, max);
            if (icu_format == nullptr) return nullptr;
            for (double value : kPrintProbes) {
                icu::UnicodeString icu_text;
                icu_format->format(value, icu_text);
                FloatText text;
                if (!layout_float(*symbols, value, scientific, min, max, text) ||
                    !same_text(icu_text, text))
                    return nullptr;
            }
        }
    }
    // Stored only after 2 notations x 3 precisions x 16 values, 96 comparisons, all agree; a
    // single difference returns null above.
    symbols_ = std::move(symbols);
    return symbols_.get();
}

LocaleNumbers::ParseSlot *LocaleNumbers::parse_slot(bool integer_only) {
    std::unique_ptr<ParseSlot> &slot = parse_[integer_only ? 1 : 0];
    if (!slot) {
        slot = std::make_unique<ParseSlot>();
        slot->owner = create_formatter(locale_);
        slot->format = dynamic_cast<icu::DecimalFormat *>(slot->owner.get());
        // Dropping a formatter without symbols here lets decimal_separator use the symbols pointer
        // without a test.
        if (slot->format != nullptr && slot->format->getDecimalFormatSymbols() == nullptr)
            slot->format = nullptr;
        if (slot->format != nullptr) {
            // The pattern is read after grouping is switched off, so it describes the formatter as
            // configured; it stays empty when there is no formatter.
            slot->format->setParseIntegerOnly(integer_only);
            slot->format->setGroupingUsed(false);
            slot->format->toPattern(slot->pattern);
        }
    }
    return slot.get();
}

icu::DecimalFormat *LocaleNumbers::parse_formatter(bool integer_only) {
    return parse_slot(integer_only)->format;
}

const icu::UnicodeString &LocaleNumbers::parse_pattern(bool integer_only) {
    return parse_slot(integer_only)->pattern;
}

// Both parse formatters belong to the same locale, so the integer one can answer when the other is
// missing.
UChar32 LocaleNumbers::decimal_separator() {
    icu::DecimalFormat *format = parse_formatter(false);
    if (format == nullptr) format = parse_formatter(true);
    if (format == nullptr) return kNoSeparator;
    const icu::UnicodeString &separator = format->getDecimalFormatSymbols()->getConstSymbol(
        icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
    return separator.isEmpty() ? kNoSeparator : separator.charAt(0);
}

bool LocaleNumbers::plain_digits_parse() {
    // A negative value means not yet checked; afterwards 1 or 0 holds the answer. The null tests
    // come first in the condition because the check dereferences both formatters, and a missing
    // one counts as 0.
    if (plain_digits_ < 0) {
        icu::DecimalFormat *integer_format = parse_formatter(true);
        icu::DecimalFormat *float_format = parse_formatter(false);
        plain_digits_ =
            integer_format != nullptr && float_format != nullptr &&
                    plain_numbers_agree(*integer_format, *float_format, decimal_separator())
                ? 1
                : 0;
    }
    return plain_digits_ == 1;
}

// The result belongs to the calling thread's own list, so no lock is needed. It stays valid until
// newer locales push its entry out or the thread ends.
LocaleNumbers *thread_locale_numbers() {
    thread_local std::array<std::unique_ptr<LocaleNumbers>, kLocalesPerThread> entries;
    try {
        const icu::Locale &locale = icu::Locale::getDefault();
        const char *name = locale.getName();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Unused entries are null and are skipped. With A B C D stored, a hit on C reorders
            // the list to C A B D.
            if (entries[i] && std::strcmp(entries[i]->name(), name) == 0) {
                // Most recent first, so the least recent is evicted.
                std::rotate(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(i),
                            entries.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                return entries[0].get();
            }
        }
        // Built before the list is touched, so an exception here loses no entry.
        auto entry = std::make_unique<LocaleNumbers>(locale);
        // A B C D becomes a free first place followed by A B C; assigning over D destroys it with
        // its formatters.
        std::move_backward(entries.begin(), entries.end() - 1, entries.end());
        entries[0] = std::move(entry);
        return entries[0].get();
    } catch (...) {
        // A failed allocation, for one, ends here as null, so callers must be ready for no cache
        // at all.
        return nullptr;
    }
}

}  // namespace mbkit::fmtio
