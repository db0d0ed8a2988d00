// ICU number formatters for ICU's default locale: new ones made by cloning a
// prototype kept per locale, the print configuration, and the formatter
// slot of a print engine call.
#pragma once

#include <unicode/decimfmt.h>
#include <unicode/numfmt.h>

#include <memory>

namespace mbkit::fmtio {

// A new formatter, equal to NumberFormat::createInstance() for ICU's current
// default locale. Null when ICU cannot create one. Safe for concurrent
// callers: a change of the default locale replaces the prototype.
std::unique_ptr<icu::NumberFormat> new_default_formatter();

// The print configuration, in the order the engine applies it: scientific
// notation, minimum and maximum fraction digits, decimal separator always
// shown (scientific form only), no grouping. The final state depends only on
// the arguments, never on the formatter's previous configuration.
void configure_for_print(icu::DecimalFormat &format, bool scientific, int32_t min_fraction,
                         int32_t max_fraction);

class LocaleNumbers;

// The number formatters of an engine call: this thread's kept formatters for
// the default locale met at the first floating-point conversion, used for
// the rest of the call.
class FormatterSlot {
  public:
    // Null when none can be had.
    LocaleNumbers *get();

  private:
    LocaleNumbers *numbers_ = nullptr;
    bool tried_ = false;
};

}  // namespace mbkit::fmtio
