// ICU number formatters for ICU's default locale, made by cloning a
// prototype kept per locale instead of building each one anew.
#pragma once

#include <unicode/decimfmt.h>
#include <unicode/numfmt.h>

#include <memory>

namespace mbkit::fmtio {

enum class FormatterUse {
    kParse,         // as NumberFormat::createInstance() gives it
    kPrint,         // that formatter after configure_for_print(false, 0, 6)
    kParseInteger,  // kParse parsing integers only, without grouping
};

// A new formatter, equal to NumberFormat::createInstance() for ICU's current
// default locale (and, for kPrint, configured for the fixed form without a
// precision). Null when ICU cannot create one. Safe for concurrent callers: a
// change of the default locale replaces the prototype.
std::unique_ptr<icu::NumberFormat> new_default_formatter(FormatterUse use);

// The print configuration, in the order the engine applies it: scientific
// notation, minimum and maximum fraction digits, decimal separator always
// shown (scientific form only), no grouping. The final state depends only on
// the arguments, never on the formatter's previous configuration.
void configure_for_print(icu::DecimalFormat &format, bool scientific, int32_t min_fraction,
                         int32_t max_fraction);

// The one number formatter of an engine call: created on first use (a
// floating-point conversion), deleted with the slot at the end of the call.
class FormatterSlot {
  public:
    // The formatter as a DecimalFormat, or null when none can be created.
    icu::DecimalFormat *get();

  private:
    std::unique_ptr<icu::NumberFormat> formatter_;
    icu::DecimalFormat *decimal_ = nullptr;
    bool tried_ = false;
};

}  // namespace mbkit::fmtio
