// Floating-point conversions through ICU's number formatter: the fixed and
// scientific forms, the choice of %g, the default locale's symbols, and
// agreement with a formatter built anew for every conversion.
#include <gtest/gtest.h>
#include <unicode/decimfmt.h>
#include <unicode/numfmt.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "fmtio/print_guards.h"
#include "mbkit/print.h"

namespace {

using mbkit::test::DefaultLocaleGuard;
using mbkit::test::NativeCodeset;
using mbkit::test::Utf8English;
using mbkit::test::Utf8ModeGuard;

std::string F(const char *format, ...) {
    char buffer[512];
    va_list ap;
    va_start(ap, format);
    u8vsnprintf(buffer, sizeof buffer, format, ap);
    va_end(ap);
    return buffer;
}

// The conversion as the engine defines it, with a formatter created afresh.
std::string reference(char conversion, int precision, double value) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> nf(icu::NumberFormat::createInstance(status));
    auto *df = dynamic_cast<icu::DecimalFormat *>(nf.get());
    if (df == nullptr) return "?";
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
    // At most 87 bytes, whole code points only.
    std::size_t keep = out.size() < 87 ? out.size() : 87;
    while (keep < out.size() && (static_cast<unsigned char>(out[keep]) & 0xC0) == 0x80)
        --keep;
    return out.substr(0, keep);
}

TEST(PrintFloat, FixedScientificAndGeneralForms) {
    Utf8English settings;
    struct Case {
        const char *format;
        double value;
        const char *want;
    } cases[] = {
        {"%f", 1.5, "1.5"},  // no trailing zeros without a precision
        {"%.3f", 1.5, "1.500"},
        {"%f", 1234567.0, "1234567"},  // never grouped
        {"%f", -2.5, "-2.5"},
        {"%f", 0.1234567, "0.123457"},
        {"%.0f", 2.5, "2"},  // ICU rounds half to even
        {"%e", 1234.5, "1.2345E3"},
        {"%.2e", 1234.5, "1.23E3"},
        {"%E", 0.00025, "2.5E-4"},
        {"%g", 1000.0, "1000"},  // same length as "1.E3": the fixed form stays
        {"%g", 1e10, "1.E10"},
        {"%G", 1e-7, "0"},
        {"%G", 1.5e10, "1.5E10"},
        {"%10.2f|", 3.14159, "      3.14|"},
        {"%-8.1f|", 2.5, "2.5     |"},
        {"%+f", 1.5, "1.5"},  // sign flags and '0' do not apply
        {"%05f", 1.5, "  1.5"},
        {"% f", 1.5, "1.5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(F(c.format, c.value), c.want) << c.format;
}

TEST(PrintFloat, LocaleSeparatorsAndChanges) {
    Utf8ModeGuard mode(true);
    NativeCodeset native(mbkit::codeset::kUtf8Id);
    DefaultLocaleGuard locale("de_DE");
    EXPECT_EQ(F("%.1f", 2.5), "2,5");
    EXPECT_EQ(F("%f", 1234567.5), "1234567,5");
    EXPECT_EQ(F("%e", 1234.5), "1,2345E3");
    // A change of the default locale is honoured by the next call.
    DefaultLocaleGuard::set(icu::Locale("en_US"));
    EXPECT_EQ(F("%.1f", 2.5), "2.5");
    DefaultLocaleGuard::set(icu::Locale("de_DE"));
    EXPECT_EQ(F("%.1f", 2.5), "2,5");
}

TEST(PrintFloat, LongAndSpecialValuesStayInTheTextBuffer) {
    Utf8English settings;
    EXPECT_EQ(F("%.80f", 1.0).size(), 82u);
    EXPECT_EQ(F("%.90f", 1.0).size(), 87u);
    EXPECT_EQ(F("%f", 1e300).size(), 87u);
    EXPECT_EQ(F("%.2147483647f", 1.0), reference('f', 2147483647, 1.0));
    {
        DefaultLocaleGuard deva("hi_IN@numbers=deva");
        // A digit, the separator and 27 zeros: three bytes per digit.
        EXPECT_EQ(F("%.40f", 1.0).size(), 85u);
    }
    EXPECT_EQ(F("%f", std::nan("")), reference('f', -1, std::nan("")));
    EXPECT_EQ(F("%f", -HUGE_VAL), reference('f', -1, -HUGE_VAL));
}

// One engine call reuses its formatter across conversions; each conversion
// must come out as if its formatter had been configured from scratch.
TEST(PrintFloat, AgreesWithAFreshFormatterPerConversion) {
    Utf8ModeGuard mode(true);
    NativeCodeset native(mbkit::codeset::kUtf8Id);
    // Just below a power of ten, ICU's scientific form with many digits
    // reads "0.0999...E2": the library must write the same.
    const double values[] = {0.0,
                             1.5,
                             -2.25,
                             1234567.891,
                             1e-9,
                             6.02214076e23,
                             1.0 / 3,
                             2.5,
                             0.125,
                             9.999999999999998,
                             -0.09999999999999999};
    const char conversions[] = {'f', 'e', 'E', 'g', 'G'};
    const int precisions[] = {-1, 0, 2, 9, 20};
    for (const char *name : {"en_US", "de_DE", "fr_FR", "ar_EG", "hi_IN@numbers=deva"}) {
        DefaultLocaleGuard locale(name);
        std::vector<std::string> specs, wants;
        std::vector<double> args;
        for (double v : values) {
            for (char c : conversions) {
                for (int p : precisions) {
                    specs.push_back(p < 0 ? std::string("%") + c : "%." + std::to_string(p) + c);
                    wants.push_back(reference(c, p, v));
                    args.push_back(v);
                    EXPECT_EQ(F(specs.back().c_str(), v), wants.back())
                        << name << " " << specs.back() << " " << v;
                }
            }
        }
        // The same conversions eight to a call, in an order that changes
        // form and precision from one conversion to the next.
        for (std::size_t i = 0; i + 8 <= args.size(); i += 8) {
            std::string format, want;
            for (std::size_t k = i; k < i + 8; ++k) {
                format += specs[k] + "|";
                want += wants[k] + "|";
            }
            const double *a = &args[i];
            EXPECT_EQ(F(format.c_str(), a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]), want)
                << name << " " << format;
        }
    }
}

TEST(PrintFloat, ConcurrentCallersGetIdenticalResults) {
    Utf8English settings;
    const std::string want = F("%f %e %.3g", 1.25, 1234.5, 0.000123);
    std::vector<std::thread> threads;
    std::vector<int> mismatches(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i)
                if (F("%f %e %.3g", 1.25, 1234.5, 0.000123) != want) ++mismatches[t];
        });
    }
    for (auto &thread : threads)
        thread.join();
    for (int m : mismatches)
        EXPECT_EQ(m, 0);
}

}  // namespace
