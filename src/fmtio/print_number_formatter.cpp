// The prototype cache behind the per-call number formatters.
//
// NumberFormat::createInstance loads locale data and builds the formatter's
// pipeline; cloning a formatter that already exists for the same locale is
// much cheaper and gives an identical object. The cache keeps one prototype
// per use, remembers the name of the locale it was made for, and rebuilds it
// when ICU's default locale has changed since.
#include "fmtio/print_number_formatter.h"

#include <unicode/locid.h>

#include <mutex>
#include <string>

namespace mbkit::fmtio {

namespace {

struct Prototype {
    std::string locale;
    std::unique_ptr<icu::NumberFormat> format;
};

struct PrototypeCache {
    std::mutex lock;
    Prototype by_use[3];
};

// Never destroyed: formatters may still be requested while the process exits.
PrototypeCache &prototypes() {
    static PrototypeCache *cache = new PrototypeCache;
    return *cache;
}

std::unique_ptr<icu::NumberFormat> create(FormatterUse use, const icu::Locale &locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, status));
    if (U_FAILURE(status)) return nullptr;
    auto *decimal = dynamic_cast<icu::DecimalFormat *>(format.get());
    if (decimal != nullptr && use == FormatterUse::kPrint)
        configure_for_print(*decimal, false, 0, 6);
    if (decimal != nullptr && use == FormatterUse::kParseInteger) {
        decimal->setParseIntegerOnly(true);
        decimal->setGroupingUsed(false);
    }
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

std::unique_ptr<icu::NumberFormat> new_default_formatter(FormatterUse use) {
    try {
        const icu::Locale locale = icu::Locale::getDefault();
        const char *name = locale.getName();
        PrototypeCache &cache = prototypes();
        std::lock_guard<std::mutex> hold(cache.lock);
        Prototype &proto = cache.by_use[static_cast<int>(use)];
        if (!proto.format || proto.locale != name) {
            proto.format = create(use, locale);
            proto.locale = proto.format ? name : "";
        }
        if (!proto.format) return nullptr;
        return std::unique_ptr<icu::NumberFormat>(proto.format->clone());
    } catch (...) {
        return nullptr;
    }
}

icu::DecimalFormat *FormatterSlot::get() {
    if (!tried_) {
        tried_ = true;
        formatter_ = new_default_formatter(FormatterUse::kPrint);
        decimal_ = dynamic_cast<icu::DecimalFormat *>(formatter_.get());
    }
    return decimal_;
}

}  // namespace mbkit::fmtio
