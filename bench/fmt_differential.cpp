// Differential check of the print and scan engines' numbers against ICU
// formatters created afresh for every conversion, over random values,
// precisions, widths and flags in five locales, with the default locale
// changed between calls. Not a benchmark and not a test: run it after
// touching the number paths.
//
// Usage: fmt_differential [iterations [seed]]   (exit status 1 on a mismatch)
#include <unicode/uchar.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "codeset/registry.h"
#include "fmt_reference.h"
#include "mbkit/codeset.h"
#include "mbkit/mode.h"
#include "mbkit/print.h"
#include "mbkit/scan.h"

namespace {

using Rng = std::mt19937_64;

// Returns 0 to n - 1, so n must be positive. Each call takes one draw from the generator, so
// adding or removing calls changes the values a seed gives from there on.
int pick(Rng &rng, int n) {
    return static_cast<int>(rng() % static_cast<uint64_t>(n));
}

// Values with the digit patterns where formatting goes wrong: ties, runs of
// nines, exact integers around 2^53, any bit pattern, the extremes.
double random_value(Rng &rng) {
    double v = 0;
    switch (pick(rng, 8)) {
        case 0: {
            // Arbitrary bits reach subnormals and huge exponents; NaN and infinity patterns become
            // 1.0 here and are left to the table of special values.
            uint64_t bits = rng();
            std::memcpy(&v, &bits, sizeof v);
            if (!std::isfinite(v)) v = 1.0;
            break;
        }
        case 1:
            v = static_cast<double>(pick(rng, 10000000)) / std::pow(10.0, pick(rng, 9));
            break;
        case 2:
            // An odd numerator over a power of two is exact in binary, so it can lie right on a
            // rounding boundary: 5 / 2 is 2.5, a true tie at precision 0.
            v = (2.0 * pick(rng, 100000) + 1) / std::ldexp(1.0, pick(rng, 20));
            break;
        case 3:
            // The two exponents are drawn separately: 3 and 2 give 999 / 100 = 9.99, which carries
            // into a new digit when rounded to one decimal.
            v = (std::pow(10.0, pick(rng, 16)) - 1) / std::pow(10.0, pick(rng, 16));
            break;
        case 4:
            v = std::ldexp(1.0, 53) + (pick(rng, 64) - 32);
            break;
        case 5:
            v = std::pow(10.0, pick(rng, 600) - 300) * (1 + pick(rng, 9));
            break;
        case 6: {
            const double special[] = {
                0.0,  5e-324, 1.7976931348623157e308, NAN, INFINITY, 2.225e-308, 0.5,
                1e21, 1e22,   123456789012345678.0};
            v = special[pick(rng, 10)];
            break;
        }
        default:
            v = std::uniform_real_distribution<double>(-1e6, 1e6)(rng);
            break;
    }
    // Negating half the results also yields negative zero and negative infinity.
    return pick(rng, 2) ? -v : v;
}

struct Conversion {
    std::string spec;
    std::string expected;
};

Conversion random_conversion(Rng &rng, double value) {
    static const char kLetters[] = "feEgG";
    const char letter = kLetters[pick(rng, 5)];
    int precision = -1;
    const int kind = pick(rng, 10);
    // Three draws in ten leave the precision out, one in ten asks for 20 to 79 digits, and the
    // rest ask for 0 to 20.
    if (kind >= 3) precision = kind == 9 ? 20 + pick(rng, 60) : pick(rng, 21);
    const int width = pick(rng, 3) == 0 ? 1 + pick(rng, 30) : 0;
    const bool left = pick(rng, 4) == 0;
    char flags[8];
    int n = 0;
    if (left) flags[n++] = '-';
    if (pick(rng, 4) == 0) flags[n++] = '+';
    if (pick(rng, 4) == 0) flags[n++] = ' ';
    if (pick(rng, 4) == 0) flags[n++] = '0';
    if (pick(rng, 4) == 0) flags[n++] = '#';
    flags[n] = 0;
    char spec[48], size[32] = "";
    if (width > 0 && precision >= 0) {
        std::snprintf(size, sizeof size, "%d.%d", width, precision);
    } else if (width > 0) {
        std::snprintf(size, sizeof size, "%d", width);
    } else if (precision >= 0) {
        std::snprintf(size, sizeof size, ".%d", precision);
    }
    std::snprintf(spec, sizeof spec, "%%%s%s%c", flags, size, letter);
    // Only '-' is passed to the reference; '+', space, '0' and '#' go into the specification
    // alone, so a match requires that they leave the engine's output unchanged. The width counts
    // bytes, not characters.
    return {spec, mbkit::reference::padded(mbkit::reference::float_body(letter, precision, value),
                                           width, left)};
}

// A number as text: ASCII or the locale's own digits, with signs, spaces and
// what may or may not continue a number after it.
std::string random_number_text(Rng &rng) {
    std::string text(static_cast<std::size_t>(pick(rng, 3)), ' ');
    char buffer[160];
    const double v = random_value(rng);
    switch (pick(rng, 5)) {
        case 0:
            std::snprintf(buffer, sizeof buffer, "%.*f", pick(rng, 12), std::fmod(v, 1e12));
            break;
        case 1:
            u8snprintf(buffer, sizeof buffer, "%.*f", pick(rng, 8), std::fmod(v, 1e9));
            break;
        case 2:
            std::snprintf(buffer, sizeof buffer, "%" PRId64, static_cast<int64_t>(rng()));
            break;
        case 3: {
            std::string digits(static_cast<std::size_t>(1 + pick(rng, 24)), '0');
            for (char &c : digits)
                c = static_cast<char>('0' + pick(rng, 10));
            std::snprintf(buffer, sizeof buffer, "%s%s", pick(rng, 2) ? "-" : "", digits.c_str());
            break;
        }
        default:
            std::snprintf(buffer, sizeof buffer, "%.*e", pick(rng, 6), v);
            break;
    }
    text += buffer;
    // Literals with a digit after an escape are split in two, because a hexadecimal escape takes
    // in every hex digit that follows it. The bounds 13 and 8 in the picks below are the sizes of
    // the two tables and must change with them.
    static const char *const kTails[] = {"",
                                         " x",
                                         ",5",
                                         ".5",
                                         "e5",
                                         "E-3",
                                         "\xD9\xAB"
                                         "5",
                                         "\xD9\xA3",
                                         "%",
                                         "-",
                                         "..",
                                         ",,1",
                                         "\xC2\xA0"
                                         "1"};
    text += kTails[pick(rng, 13)];
    static const char *const kHeads[] = {"", "", "", "+", "-", "--", ".", ","};
    // The head goes in front of the leading spaces, so "-", two spaces, 12 and ",5" give "-
    // 12,5", a sign cut off from its number.
    text.insert(0, kHeads[pick(rng, 8)]);
    return text;
}

bool same(const mbkit::reference::ScanResult &a, const mbkit::reference::ScanResult &b) {
    // The reals are compared as bytes, so 0.0 and -0.0 differ while two NaNs with the same bits
    // match; == would do the opposite.
    return a.count == b.count && a.integer == b.integer && a.consumed == b.consumed &&
           std::memcmp(&a.real, &b.real, sizeof a.real) == 0;
}

int g_mismatches = 0;

void report(const char *locale, const std::string &what, const std::string &got,
            const std::string &want) {
    // The count goes on after the first 20 mismatches, where printing stops, because the total
    // decides the exit status.
    if (++g_mismatches <= 20)
        std::printf("MISMATCH %s %s: got [%s] want [%s]\n", locale, what.c_str(), got.c_str(),
                    want.c_str());
}

// Puts three conversions in one call while the reference formats each alone, so anything one
// conversion carries over into the next shows up. The bars mark where each ends.
void check_print(Rng &rng, const char *locale) {
    std::string format, expected;
    double values[3];
    for (double &v : values) {
        v = random_value(rng);
        Conversion c = random_conversion(rng, v);
        format += c.spec + "|";
        expected += c.expected + "|";
    }
    // A reference body is at most 87 bytes and a width at most 30, so three with their bars need
    // at most 264 bytes.
    char out[512];
    u8snprintf(out, sizeof out, format.c_str(), values[0], values[1], values[2]);
    if (expected != out) {
        char what[200];
        std::snprintf(what, sizeof what, "%s on %.17g %.17g %.17g", format.c_str(), values[0],
                      values[1], values[2]);
        report(locale, what, out, expected);
    }
}

void check_scan(Rng &rng, const char *locale) {
    const std::string text = random_number_text(rng);
    for (bool integer : {false, true}) {
        mbkit::reference::ScanResult want = mbkit::reference::scan_number(text.c_str(), integer);
        mbkit::reference::ScanResult got;
        // The -1 stays when %n is not reached, which is what the reference gives for a number that
        // failed.
        int n = -1, i = 0;
        if (integer) {
            got.count = u8sscanf(text.c_str(), "%d%n", &i, &n);
            got.integer = got.count == 1 ? i : 0;
        } else {
            got.count = u8sscanf(text.c_str(), "%lf%n", &got.real, &n);
        }
        got.consumed = n;
        if (!same(got, want)) {
            char g[80], w[80];
            std::snprintf(g, sizeof g, "%d %.17g %" PRId64 " n=%d", got.count, got.real,
                          got.integer, got.consumed);
            std::snprintf(w, sizeof w, "%d %.17g %" PRId64 " n=%d", want.count, want.real,
                          want.integer, want.consumed);
            char what[200];
            std::snprintf(what, sizeof what, "%s on [%s]", integer ? "%d" : "%lf", text.c_str());
            report(locale, what, g, w);
        }
    }
}

}  // namespace

int main(int argc, char **argv) {
    const long iterations = argc > 1 ? std::atol(argv[1]) : 200000;
    // The fixed default seed makes plain runs repeat the same inputs; pass another to cover new
    // ones.
    Rng rng(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261225);
    u8setmode(1);
    // The reference returns UTF-8 and the outputs are compared byte for byte, so the engines must
    // work in UTF-8 as well.
    mbsetcodeset(mbkit::codeset::kUtf8Id);
    const char *locale = mbkit::reference::kLocales[0];
    for (long i = 0; i < iterations; ++i) {
        // A new default locale now and then, in no fixed order.
        if (i % 97 == 0) {
            // Runs at i = 0 too, so the locale is set before the first check. The reference
            // creates its formatter without naming a locale and so follows this default.
            locale = mbkit::reference::kLocales[pick(rng, 5)];
            mbkit::reference::set_default_locale(locale);
        }
        check_print(rng, locale);
        check_scan(rng, locale);
    }
    // A print check with several wrong conversions counts as one mismatch, so an iteration adds at
    // most 3.
    std::printf("%ld iterations (3 conversions and 2 scans each), %d mismatches\n", iterations,
                g_mismatches);
    return g_mismatches == 0 ? 0 : 1;
}
