// mbnumtolocale and mbfoldwidth over arbitrary text, in the C locale and in
// locales whose separators are multibyte characters (compiled at start into
// a private folder when localedef can build them): no crash, a result
// within its block (the sanitizer), and a result that is only digits, a
// sign and the locale's separators.
#include <unistd.h>

#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mbkit/codeset.h"
#include "mbkit/numeric.h"

namespace {

std::vector<std::string> g_locales = {"C"};

void add_locale(const std::string &dir, const char *name) {
    const std::string cmd = "localedef -i " + std::string(name) + " -f UTF-8 '" + dir + "/" + name +
                            ".UTF-8' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) == 0) g_locales.push_back(std::string(name) + ".UTF-8");
}

// Every byte of out is a digit, '-', or a byte of the thousands separator or
// decimal point of the current locale.
void check_form(const char *out) {
    const struct lconv *lc = std::localeconv();
    const std::string allowed = std::string("0123456789-.") + lc->thousands_sep + lc->decimal_point;
    if (std::strspn(out, allowed.c_str()) != std::strlen(out)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    const std::string dir = "/tmp/mbkit-number-fuzz-" + std::to_string(getpid());
    if (std::system(("mkdir -p '" + dir + "'").c_str()) == 0) {
        setenv("LOCPATH", dir.c_str(), 1);
        add_locale(dir, "fr_FR");  // thousands separator U+202F
        add_locale(dir, "ps_AF");  // U+066C and U+066B
        add_locale(dir, "de_DE");
    }
    return 0;
}

// Byte 0: locale and native codeset; the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1 || size > 4096) return 0;
    if (std::setlocale(LC_NUMERIC, g_locales[data[0] % g_locales.size()].c_str()) == nullptr)
        return 0;
    static const int kNative[] = {0, 4, 5, 7, 9, 13, 65};
    mbsetcodeset(kNative[(data[0] >> 4) % 7]);
    const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    const char *s = text.c_str();
    if (char *out = mbnumtolocale(s)) {
        check_form(out);
        std::free(out);
    }
    std::vector<char> folded(std::strlen(s) + 1);
    (void)mbfoldwidth(s, folded.data());
    return 0;
}
