// The prototype cache behind new_default_formatter, and the formatter slot.
//
// NumberFormat::createInstance loads locale data and builds the formatter's
// pipeline; cloning a formatter that already exists for the same locale is
// much cheaper and gives an identical object. The cache keeps one prototype,
// remembers the name of the locale it was made for, and rebuilds it when
// ICU's default locale has changed since.
#include "fmtio/print_number_formatter.h"

#include <unicode/locid.h>

#include <mutex>
#include <string>

#include "fmtio/number_cache.h"

namespace mbkit::fmtio {

namespace {

struct PrototypeCache {
    std::mutex lock;
    std::string locale;
    std::unique_ptr<icu::NumberFormat> format;
};

// Never destroyed: formatters may still be requested while the process exits.
PrototypeCache &prototype() {
    static PrototypeCache *cache = new PrototypeCache;
    return *cache;
}

std::unique_ptr<icu::NumberFormat> create(const icu::Locale &locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, status));
    if (U_FAILURE(status)) return nullptr;
    return format;
}

}  // namespace

void configure_for_print(icu::DecimalFormat &format, bool scientific, int32_t min_fraction,
                         int32_t max_fraction) {
    format.setScientificNotation(scientific);
    format.setMinimumFractionDigits(min_fraction);
    format.setMaximumFractionDigits(max_fraction);
    format.setDecimalSeparatorAlwaysShown(scientific);
    format.setGroupingUsed(false);
}

std::unique_ptr<icu::NumberFormat> new_default_formatter() {
    try {
        const icu::Locale locale = icu::Locale::getDefault();
        const char *name = locale.getName();
        PrototypeCache &cache = prototype();
        std::lock_guard<std::mutex> hold(cache.lock);
        if (!cache.format || cache.locale != name) {
            cache.format = create(locale);
            cache.locale = cache.format ? name : "";
        }
        if (!cache.format) return nullptr;
        return std::unique_ptr<icu::NumberFormat>(cache.format->clone());
    } catch (...) {
        return nullptr;
    }
}

LocaleNumbers *FormatterSlot::get() {
    if (!tried_) {
        tried_ = true;
        numbers_ = thread_locale_numbers();
    }
    return numbers_;
}

}  // namespace mbkit::fmtio
