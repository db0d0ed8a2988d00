// Number formatters kept per thread and per locale.
//
// Creating and configuring an ICU number formatter costs far more than using
// one, so each thread keeps, for the few default locales it has met most
// recently, the formatters the print and scan engines need, each configured
// once. A formatter is used only in the configuration it was last given, and
// any other configuration is applied completely before use, so its results
// equal those of a formatter created for the conversion alone. Every lookup
// compares ICU's current default locale with the entry's, so a change of the
// default locale takes effect at the next engine call.
#pragma once

#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

#include "fmtio/float_layout.h"

namespace mbkit::fmtio {

// What decimal_separator gives when the locale has none (the sources' DONE).
inline constexpr UChar32 kNoSeparator = 0xffff;

class LocaleNumbers {
  public:
    explicit LocaleNumbers(const icu::Locale &locale);
    ~LocaleNumbers();
    LocaleNumbers(const LocaleNumbers &) = delete;
    LocaleNumbers &operator=(const LocaleNumbers &) = delete;

    const char *name() const { return locale_.getName(); }

    // The print formatter for the form, configured as the print engine
    // configures it (see configure_for_print); null when ICU cannot make one.
    icu::DecimalFormat *print_formatter(bool scientific, int32_t min_fraction,
                                        int32_t max_fraction);
    // The locale's symbols for the formatter-free print path, or null when
    // that path does not reproduce this locale's formatter exactly.
    const FloatSymbols *float_symbols();

    // The parse formatter: parse integers only or not, grouping off.
    icu::DecimalFormat *parse_formatter(bool integer_only);
    // Its pattern (toPattern) and the locale's decimal separator.
    const icu::UnicodeString &parse_pattern(bool integer_only);
    UChar32 decimal_separator();
    // Whether ICU's parse of plain ASCII digit text, as fast_parse reads it,
    // has been checked against this locale's parser.
    bool plain_digits_parse();

  private:
    struct PrintSlot;
    struct ParseSlot;
    ParseSlot *parse_slot(bool integer_only);

    icu::Locale locale_;
    std::unique_ptr<PrintSlot> print_[2];  // fixed, scientific
    std::unique_ptr<ParseSlot> parse_[2];  // floating point, integer only
    std::unique_ptr<FloatSymbols> symbols_;
    bool symbols_checked_ = false;
    int plain_digits_ = -1;  // unknown, no, yes
};

// This thread's entry for ICU's current default locale, created on first
// use. Null only when not even an entry could be allocated. The entry stays
// valid until this thread's next lookup for another locale may evict it.
LocaleNumbers *thread_locale_numbers();

}  // namespace mbkit::fmtio
