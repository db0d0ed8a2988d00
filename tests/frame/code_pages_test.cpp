// MultiByteToWideChar / WideCharToMultiByte for the Windows code pages
// converted through ICU: sample texts of every page, every BMP character and
// every single byte against ICU's own round-trip mappings, Windows'
// substitutions (default character, no best fit, U+FFFD), sizes, CP_ACP and
// threads.
#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "frame/posix/code_pages.h"
#include "frame/winsvc.h"
#include "support/scoped_env.h"

namespace {

namespace win = mbkit::win;
using mbkit::test::ScopedEnv;
using win::posix::kCodePages;

// Checks both conversion calls against fixed samples and against ICU converters that the tests
// open themselves for the entries of kCodePages. Much of the work goes through to_wide and
// to_page, which ask for the size with a null buffer, convert into a buffer of that size and
// require both calls to agree. The tests of buffer sizes, error codes, CP_ACP and threads call the
// functions directly. Where a last error is checked, it is cleared first, so a value left by an
// earlier call cannot satisfy the check.
constexpr DWORD kMbErrInvalidChars = 0x08;
constexpr DWORD kWcErrInvalidChars = 0x80;

// Takes two digits per byte, so "e4b7c2" becomes E4 B7 C2. A single digit left at the end is
// dropped, and a pair such as "zz" makes std::stoi throw.
std::string from_hex(std::string_view hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

// Passes an explicit byte count, so no terminator is counted in the result. A size query that
// returns 0 or less yields a marker text that no test expects, so the caller's comparison fails
// instead of a buffer being built from a bad size.
std::u16string to_wide(UINT page, const std::string &bytes, DWORD flags = 0) {
    int n = win::MultiByteToWideChar(page, flags, bytes.data(), static_cast<int>(bytes.size()),
                                     nullptr, 0);
    if (n <= 0) return u"<failed>";
    std::u16string out(static_cast<std::size_t>(n), u'\0');
    EXPECT_EQ(win::MultiByteToWideChar(page, flags, bytes.data(), static_cast<int>(bytes.size()),
                                       out.data(), n),
              n);
    return out;
}

// The mirror of to_wide, with flags fixed at 0. The pointer used goes to both calls, so the caller
// reads its value after the converting call, not after the size query.
std::string to_page(UINT page, const std::u16string &text, BOOL *used = nullptr,
                    const char *default_char = nullptr) {
    int n = win::WideCharToMultiByte(page, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                     0, default_char, used);
    if (n <= 0) return "<failed>";
    std::string out(static_cast<std::size_t>(n), '\0');
    EXPECT_EQ(win::WideCharToMultiByte(page, 0, text.data(), static_cast<int>(text.size()),
                                       out.data(), n, default_char, used),
              n);
    return out;
}

TEST(CodePages, SampleTextsOfEveryPage) {
    struct Row {
        UINT page;
        std::u16string_view text;
        std::string_view hex;
    };
    const Row rows[] = {
        {874, u"\u0E44\u0E17\u0E22", "e4b7c2"},
        {932, u"\u65E5\u672C\\~", "93fa967b5c7e"},  // 0x5C and 0x7E stay ASCII
        {932, u"\uFF76", "b6"},                     // half-width katakana
        {936, u"\u4E2D\u6587", "d6d0cec4"},
        {949, u"\uD55C\uAD6D", "c7d1b1b9"},
        {950, u"\u4E2D\u6587", "a4a4a4e5"},
        {1250, u"\u0141\u00F3d\u017A", "a3f3649f"},
        {1251, u"\u041F\u0440\u0438\u0432\u0435\u0442", "cff0e8e2e5f2"},
        {1252, u"caf\u00E9\u20AC", "636166e980"},
        {1253, u"\u0395\u03BB\u03BB\u03AC\u03B4\u03B1", "c5ebebdce4e1"},
        {1254, u"\u0130\u011F\u015F", "ddf0fe"},
        {1255, u"\u05E9\u05DC\u05D5\u05DD", "f9ece5ed"},
        {1256, u"\u0639\u0631\u0628\u064A", "dad1c8ed"},
        {1257, u"\u0104\u017Euolas", "c0fe756f6c6173"},
        {1258, u"\u0110\u00E0", "d0e0"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.page);
        std::string bytes = from_hex(r.hex);
        EXPECT_EQ(to_wide(r.page, bytes), r.text);
        // Starts as TRUE so that the check below proves the call clears it when every character
        // has a mapping.
        BOOL used = TRUE;
        EXPECT_EQ(to_page(r.page, std::u16string(r.text), &used), bytes);
        EXPECT_EQ(used, FALSE);
    }
}

// ICU's round-trip mapping of one character (fallbacks off), or "" when the
// page has none.
std::string icu_round_trip(UConverter *cnv, char16_t c) {
    UErrorCode err = U_ZERO_ERROR;
    char out[8];
    auto unit = static_cast<UChar>(c);
    // The caller must have set the stop callback, or ICU would write a substitution instead of
    // failing. ICU resets the converter at each call, so nothing carries over from the previous
    // character.
    int32_t n = ucnv_fromUChars(cnv, out, sizeof out, &unit, 1, &err);
    return U_SUCCESS(err) ? std::string(out, static_cast<std::size_t>(n)) : std::string();
}

TEST(CodePages, EveryBmpCharacterAgreesWithIcuOrBecomesTheDefault) {
    std::u16string all;
    // Builds 63487 characters: the 65535 values from 1 up, less the 2048 surrogates, which are no
    // characters alone. The counter is wider than char16_t, which could never reach 0x10000 and
    // end the loop.
    for (char32_t c = 1; c < 0x10000; ++c)
        if (c < 0xD800 || c > 0xDFFF) all += static_cast<char16_t>(c);
    for (const auto &page : kCodePages) {
        SCOPED_TRACE(page.page);
        UErrorCode err = U_ZERO_ERROR;
        UConverter *cnv = ucnv_open(page.converter, &err);
        ASSERT_TRUE(U_SUCCESS(err)) << page.converter;
        // With fallbacks on, ICU's approximate one-way mappings would enter the expected bytes
        // where the conversion must give the default character.
        ucnv_setFallback(cnv, false);
        ucnv_setFromUCallBack(cnv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
        std::string want;
        bool any_default = false;
        for (char16_t c : all) {
            std::string mapped = icu_round_trip(cnv, c);
            // Tracks a missing mapping apart from the text, because a real question mark also adds
            // "?" to want without being a default.
            any_default = any_default || mapped.empty();
            want += mapped.empty() ? std::string("?") : mapped;
        }
        ucnv_close(cnv);
        BOOL used = FALSE;
        EXPECT_EQ(to_page(page.page, all, &used), want);
        EXPECT_EQ(used, any_default ? TRUE : FALSE);
    }
}

// ICU's single-byte tables map all 256 bytes; in the double-byte pages the
// bytes that are no character alone become U+FFFD.
TEST(CodePages, EverySingleByteAgreesWithIcuOrBecomesTheReplacement) {
    for (const auto &page : kCodePages) {
        SCOPED_TRACE(page.page);
        UErrorCode err = U_ZERO_ERROR;
        UConverter *cnv = ucnv_open(page.converter, &err);
        ASSERT_TRUE(U_SUCCESS(err));
        ucnv_setToUCallBack(cnv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
        for (int b = 1; b < 0x100; ++b) {
            char byte = static_cast<char>(b);
            UChar icu[4];
            // ICU functions return at once when err already holds a failure, so without this reset
            // one lone lead byte would spoil the results of the bytes after it.
            err = U_ZERO_ERROR;
            int32_t n = ucnv_toUChars(cnv, icu, 4, &byte, 1, &err);
            std::u16string want = U_SUCCESS(err) ? std::u16string(icu, icu + n) : u"\uFFFD";
            EXPECT_EQ(to_wide(page.page, std::string(1, byte)), want) << "byte " << b;
        }
        ucnv_close(cnv);
    }
}

TEST(CodePages, NoBestFitAndTheCallersDefaultCharacter) {
    struct Row {
        UINT page;
        std::u16string_view text;
        const char *default_char;
        std::string_view want;
    };
    // A character outside the BMP takes two UTF-16 units but gives one default character, so
    // U+1F600 becomes a single "?". An unpaired surrogate also gives one and leaves its neighbours
    // alone.
    const Row rows[] = {
        {1252, u"\uFF21", nullptr, "?"},  // full-width A: best fit would give 'A'
        {1252, u"a\u0100b", "#", "a#b"},  // A with macron: best fit would give 'A'
        {932, u"\u2212", nullptr, "?"},   // minus sign: ICU's fallback gives 817C
        {1252, u"\U0001F600", nullptr, "?"},
        {1252, u"x\xD800y", nullptr, "x?y"},       // an unpaired surrogate
        {932, u"\u00E9", "\x81\x48", "\x81\x48"},  // a double-byte default character
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.page);
        BOOL used = FALSE;
        EXPECT_EQ(to_page(r.page, std::u16string(r.text), &used, r.default_char), r.want);
        EXPECT_EQ(used, TRUE);
    }
    BOOL used = FALSE;
    EXPECT_EQ(win::WideCharToMultiByte(1252, 0, u"\u0100", 1, nullptr, 0, nullptr, &used), 1);
    EXPECT_EQ(used, TRUE) << "a size query reports the default too";
}

TEST(CodePages, IllFormedInputBecomesTheReplacementCharacter) {
    struct Row {
        UINT page;
        std::string_view bytes;
        std::u16string_view want;
    };
    // A bad lead byte must not swallow what follows: 82 20 62 gives U+FFFD, a space and b, three
    // units.
    const Row rows[] = {
        {932, "a\x82", u"a\uFFFD"},    // lead byte at the end
        {932, "\x82 b", u"\uFFFD b"},  // lead byte without a trail byte
        {936, "\x81", u"\uFFFD"},     {949, "\xC7", u"\uFFFD"}, {950, "\xA4", u"\uFFFD"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.page);
        EXPECT_EQ(to_wide(r.page, std::string(r.bytes)), r.want);
        win::SetLastError(0);
        WCHAR buf[8];
        EXPECT_EQ(win::MultiByteToWideChar(r.page, kMbErrInvalidChars, r.bytes.data(),
                                           static_cast<int>(r.bytes.size()), buf, 8),
                  0);
        EXPECT_EQ(win::GetLastError(), DWORD{ERROR_NO_UNICODE_TRANSLATION});
    }
}

TEST(CodePages, SizesTerminatorAndShortBuffers) {
    const char *sjis = "\x93\xfa\x96\x7b";  // two characters
    // Length -1 means up to and including the terminator: two characters and the NUL make 3 units.
    // The second character's trail byte 7B is also ASCII '{', but must not be counted as one.
    EXPECT_EQ(win::MultiByteToWideChar(932, 0, sjis, -1, nullptr, 0), 3);
    WCHAR wide[3];
    win::SetLastError(0);
    EXPECT_EQ(win::MultiByteToWideChar(932, 0, sjis, -1, wide, 2), 0);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
    EXPECT_EQ(win::MultiByteToWideChar(932, 0, sjis, -1, wide, 3), 3);
    EXPECT_EQ(std::u16string(wide), u"\u65E5\u672C");

    // Two bytes for each character and one for the NUL make 5, so the buffer of 4 below is one
    // short.
    EXPECT_EQ(win::WideCharToMultiByte(932, 0, wide, -1, nullptr, 0, nullptr, nullptr), 5);
    char narrow[5];
    win::SetLastError(0);
    EXPECT_EQ(win::WideCharToMultiByte(932, 0, wide, -1, narrow, 4, nullptr, nullptr), 0);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
    EXPECT_EQ(win::WideCharToMultiByte(932, 0, wide, -1, narrow, 5, nullptr, nullptr), 5);
    EXPECT_EQ(std::string(narrow), sjis);

    win::SetLastError(0);
    EXPECT_EQ(
        win::WideCharToMultiByte(1252, kWcErrInvalidChars, wide, -1, narrow, 5, nullptr, nullptr),
        0);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INVALID_FLAGS}) << "a UTF-8 flag only";
}

TEST(CodePages, AnsiCodePageIsReadOnEveryCall) {
    const char *bytes = "\xE9";
    WCHAR out[2];
    // The same byte E9 stands for a different letter in each page, so a page remembered from the
    // first pass would fail the second.
    for (auto [acp, want] : {std::pair{"1252", u'\u00E9'}, std::pair{"1251", u'\u0439'},
                             std::pair{"1253", u'\u03B9'}}) {
        ScopedEnv env("MBKIT_ACP", acp);
        EXPECT_EQ(win::MultiByteToWideChar(CP_ACP, 0, bytes, 1, out, 2), 1);
        EXPECT_EQ(out[0], want) << acp;
        char back[2];
        EXPECT_EQ(win::WideCharToMultiByte(CP_ACP, 0, out, 1, back, 2, nullptr, nullptr), 1);
        EXPECT_EQ(back[0], bytes[0]);
    }
    // None of these may be accepted as the ANSI page; 0 is the value of CP_ACP itself in Windows
    // and has to fail like the others.
    for (const char *unknown : {"437", "0", "12345"}) {
        ScopedEnv env("MBKIT_ACP", unknown);
        win::SetLastError(0);
        EXPECT_EQ(win::MultiByteToWideChar(CP_ACP, 0, bytes, 1, out, 2), 0) << unknown;
        EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
    }
}

TEST(CodePages, ThreadsConvertAtOnce) {
    const std::string sjis = from_hex("93fa967b8cea");
    std::vector<std::thread> threads;
    // One slot for each thread, sized before the threads start, so the counts need no lock. They
    // are checked only after the joins.
    std::vector<int> mismatches(8, 0);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                WCHAR wide[8];
                char narrow[8];
                int n = win::MultiByteToWideChar(932, 0, sjis.data(), 6, wide, 8);
                int m = win::WideCharToMultiByte(932, 0, wide, n, narrow, 8, nullptr, nullptr);
                // Six bytes make three characters and then six bytes again. A failed second call
                // is treated as length 0, since a negative value cast to size_t would ask for a
                // huge string.
                if (n != 3 || std::string(narrow, static_cast<std::size_t>(m > 0 ? m : 0)) != sjis)
                    ++mismatches[static_cast<std::size_t>(t)];
            }
        });
    for (auto &t : threads)
        t.join();
    for (int m : mismatches)
        EXPECT_EQ(m, 0);
}

}  // namespace
