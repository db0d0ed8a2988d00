// The locale family on POSIX, from ICU's data: items, pictures, size rules,
// and date and time formatting with Windows pictures.
#include <gtest/gtest.h>
#include <unicode/unistr.h>

#include <cstring>
#include <string>

#include "frame/winsvc.h"
#include "support/scoped_env.h"

namespace {

namespace win = mbkit::win;

std::string utf8(const std::u16string &s) {
    std::string out;
    icu::UnicodeString(s.data(), static_cast<int32_t>(s.size())).toUTF8String(out);
    return out;
}

// A failure is returned as text with its error code, such as "<fail 87>", so a comparison that
// goes wrong shows the reason as well.
std::string info(LCID lcid, LCTYPE type) {
    WCHAR buf[128] = {};
    int n = win::GetLocaleInfoW(lcid, type, buf, 128);
    return n > 0 ? utf8(buf) : "<fail " + std::to_string(win::GetLastError()) + ">";
}

// The numeric items must agree with the pictures in the same row. IDATE is 0, 1 or 2 for month,
// day or year first; ICENTURY is 1 for yyyy; IDAYLZERO is 1 for dd; ITIME is 1 for H; ITLZERO is 1
// for a doubled hour letter. For 0x0411, "yyyy/MM/dd" gives 2, 1, 1 and "H:mm:ss" gives 1, 0.
TEST(LocaleInfo, PicturesAndWhatFollowsFromThem) {
    struct Row {
        LCID lcid;
        const char *short_date, *long_date, *time, *sdate, *stime;
        const char *idate, *icentury, *idaylzero, *itime, *itlzero;
    } rows[] = {
        {0x0409, "M/d/yy", "dddd, MMMM d, yyyy", "h:mm:ss tt", "/", ":", "0", "0", "0", "0", "0"},
        {0x0407, "dd.MM.yy", "dddd, d. MMMM yyyy", "HH:mm:ss", ".", ":", "1", "0", "1", "1", "1"},
        {0x0411, "yyyy/MM/dd", "yyyy年M月d日dddd", "H:mm:ss", "/", ":", "2", "1", "1", "1", "0"},
        {0x040B, "d.M.yyyy", "dddd d. MMMM yyyy", "H.mm.ss", ".", ".", "1", "1", "0", "1", "0"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.lcid);
        EXPECT_EQ(info(r.lcid, LOCALE_SSHORTDATE), r.short_date);
        EXPECT_EQ(info(r.lcid, LOCALE_SLONGDATE), r.long_date);
        EXPECT_EQ(info(r.lcid, LOCALE_STIMEFORMAT), r.time);
        EXPECT_EQ(info(r.lcid, LOCALE_SDATE), r.sdate);
        EXPECT_EQ(info(r.lcid, LOCALE_STIME), r.stime);
        EXPECT_EQ(info(r.lcid, LOCALE_IDATE), r.idate);
        EXPECT_EQ(info(r.lcid, LOCALE_ICENTURY), r.icentury);
        EXPECT_EQ(info(r.lcid, LOCALE_IDAYLZERO), r.idaylzero);
        EXPECT_EQ(info(r.lcid, LOCALE_ITIME), r.itime);
        EXPECT_EQ(info(r.lcid, LOCALE_ITLZERO), r.itlzero);
    }
}

TEST(LocaleInfo, NamesSymbolsLanguagesAndPages) {
    // Day names count from Monday as 1 to Sunday as 7, unlike wDayOfWeek in SYSTEMTIME, where
    // Sunday is 0.
    EXPECT_EQ(info(0x0407, LOCALE_SDAYNAME1), "Montag");
    EXPECT_EQ(info(0x0407, LOCALE_SDAYNAME7), "Sonntag");
    EXPECT_EQ(info(0x0407, LOCALE_SABBREVMONTHNAME3), "Mär");
    EXPECT_EQ(info(0x0411, LOCALE_SMONTHNAME12), "12月");
    EXPECT_EQ(info(0x0411, LOCALE_S2359), "午後");
    EXPECT_EQ(info(0x0407, LOCALE_SDECIMAL), ",");
    EXPECT_EQ(info(0x0407, LOCALE_STHOUSAND), ".");
    EXPECT_EQ(info(0x0411, LOCALE_SENGLANGUAGE), "Japanese");
    EXPECT_EQ(info(0x0411, LOCALE_SNATIVELANGNAME), "日本語");
    EXPECT_EQ(info(0x0411, LOCALE_SISO639LANGNAME), "ja");
    EXPECT_EQ(info(0x0411, LOCALE_SISO3166CTRYNAME), "JP");
    // Code pages come back as decimal text, but LOCALE_ILANGUAGE below is four hexadecimal digits.
    EXPECT_EQ(info(0x0411, LOCALE_IDEFAULTANSICODEPAGE), "932");
    EXPECT_EQ(info(0x0419, LOCALE_IDEFAULTANSICODEPAGE), "1251");
    EXPECT_EQ(info(0x0411, LOCALE_ILANGUAGE), "0411");
}

TEST(LocaleInfo, DefaultsFollowTheSettings) {
    // The user and system defaults get different languages, so an answer taken from the wrong
    // setting would show.
    mbkit::test::ScopedEnv env("MBKIT_LCID", "0x0407");
    env.set("MBKIT_SYSTEM_LANGID", "0x0411");
    EXPECT_EQ(info(LOCALE_USER_DEFAULT, LOCALE_SDAYNAME1), "Montag");
    EXPECT_EQ(info(LOCALE_SYSTEM_DEFAULT, LOCALE_SISO639LANGNAME), "ja");
}

TEST(LocaleInfo, SizesNumbersAndErrors) {
    // Wide: counts in units with the terminator.
    EXPECT_EQ(win::GetLocaleInfoW(0x0409, LOCALE_SMONTHNAME1, nullptr, 0), 8);
    // "January" is 7 units and the terminator makes 8, so this buffer fits exactly. A stated size
    // of 7 would hold the letters but not the terminator, and must fail.
    WCHAR w[8];
    EXPECT_EQ(win::GetLocaleInfoW(0x0409, LOCALE_SMONTHNAME1, w, 7), 0);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
    EXPECT_EQ(win::GetLocaleInfoW(0x0409, LOCALE_SMONTHNAME1, w, 8), 8);
    // Narrow: bytes of the ANSI code page text.
    mbkit::test::ScopedEnv acp("MBKIT_ACP", "932");
    // The name 月曜日 is three characters of two bytes each in code page 932, plus the NUL: 7 bytes.
    EXPECT_EQ(win::GetLocaleInfoA(0x0411, LOCALE_SDAYNAME1, nullptr, 0), 7);
    char a[16];
    EXPECT_EQ(win::GetLocaleInfoA(0x0411, LOCALE_SDAYNAME1, a, sizeof a), 7);
    EXPECT_STREQ(a, "\x8C\x8E\x97\x6A\x93\xFA");
    acp.set("MBKIT_ACP", "1252");
    // Code page 1252 has none of the three characters, so each becomes a single byte and the size
    // drops to 3 + 1.
    EXPECT_EQ(win::GetLocaleInfoA(0x0411, LOCALE_SDAYNAME1, a, sizeof a), 4) << "'?' each";
    EXPECT_STREQ(a, "???");
    // Numbers as DWORDs: 2 wide units, 4 narrow bytes.
    DWORD n = 0;
    // With LOCALE_RETURN_NUMBER the buffer receives a binary DWORD instead of text, hence the
    // cast. The size is still given in units of the function: 2 WCHARs or 4 chars cover its four
    // bytes.
    EXPECT_EQ(win::GetLocaleInfoW(0x0411, LOCALE_IDATE | LOCALE_RETURN_NUMBER,
                                  reinterpret_cast<LPWSTR>(&n), 2),
              2);
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(win::GetLocaleInfoA(0x0419, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                                  reinterpret_cast<LPSTR>(&n), 4),
              4);
    EXPECT_EQ(n, 1251u);
    // A month name has no numeric form, so the flag is refused even though the buffer is large
    // enough.
    EXPECT_EQ(win::GetLocaleInfoW(0x0409, LOCALE_SMONTHNAME1 | LOCALE_RETURN_NUMBER, w, 8), 0);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INVALID_FLAGS});
    EXPECT_EQ(win::GetLocaleInfoW(0x0409, 0x7777, w, 8), 0);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INVALID_FLAGS});
    // An unknown locale gives a different error from the unknown item above it.
    EXPECT_EQ(win::GetLocaleInfoW(0x7F7F, LOCALE_SMONTHNAME1, w, 8), 0);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
}

std::string date(LCID lcid, DWORD flags, const SYSTEMTIME *t, const char16_t *format) {
    WCHAR buf[128] = {};
    int n = win::GetDateFormatW(lcid, flags, t, format, buf, 128);
    return n > 0 ? utf8(buf) : "<fail " + std::to_string(win::GetLastError()) + ">";
}

std::string time_of(LCID lcid, DWORD flags, const SYSTEMTIME *t, const char16_t *format) {
    WCHAR buf[128] = {};
    int n = win::GetTimeFormatW(lcid, flags, t, format, buf, 128);
    return n > 0 ? utf8(buf) : "<fail " + std::to_string(win::GetLastError()) + ">";
}

// The fields are year, month, day of week, day, hour, minute, second and milliseconds. The day of
// week is 0 (Sunday) in both, yet the tests expect Thursday and Friday: the weekday must be worked
// out from the date, not taken from the field.
const SYSTEMTIME kMorning{2026, 3, 0, 5, 9, 7, 4, 0};
const SYSTEMTIME kEvening{2009, 12, 0, 25, 21, 30, 59, 0};

TEST(DateTimeFormat, PicturesFlagsAndLocales) {
    EXPECT_EQ(date(0x0409, 0, &kMorning, u"d dd ddd dddd M MM MMM MMMM y yy yyyy"),
              "5 05 Thu Thursday 3 03 Mar March 26 26 2026");
    EXPECT_EQ(date(0x0409, 0, &kEvening, u"y|yy"), "9|09") << "years without the century";
    // Quoted text is copied as it is, and a doubled quote inside it gives one quote. Time letters
    // mean nothing in a date picture, so hh:mm comes out unchanged.
    EXPECT_EQ(date(0x0409, 0, &kMorning, u"'day' d, 'it''s' hh:mm"), "day 5, it's hh:mm");
    EXPECT_EQ(date(0x0409, 0, &kEvening, nullptr), "12/25/09");
    EXPECT_EQ(date(0x0409, DATE_LONGDATE, &kEvening, nullptr), "Friday, December 25, 2009");
    EXPECT_EQ(date(0x0419, 0, &kEvening, u"d MMMM"), "25 декабря") << "genitive after a day";
    EXPECT_EQ(date(0x0419, 0, &kEvening, u"MMMM"), "декабрь");
    EXPECT_EQ(date(0x0411, DATE_LONGDATE, &kEvening, nullptr), "2009年12月25日金曜日");
    EXPECT_EQ(time_of(0x0409, 0, &kEvening, nullptr), "9:30:59 PM");
    // A single t gives the first letter of the marker and tt the whole of it.
    EXPECT_EQ(time_of(0x0409, 0, &kMorning, u"hh:mm:ss t|tt H HH"), "09:07:04 A|AM 9 09");
    // Dropping the seconds must also drop the separator before them: "h:mm:ss tt" gives "9:30 PM",
    // not "9:30: PM".
    EXPECT_EQ(time_of(0x0409, TIME_NOSECONDS, &kEvening, nullptr), "9:30 PM");
    // Without the marker its space goes too, but the hour stays on the 12-hour clock; the 24-hour
    // flag in the next check turns 9 into 21.
    EXPECT_EQ(time_of(0x0409, TIME_NOTIMEMARKER, &kEvening, nullptr), "9:30:59");
    EXPECT_EQ(time_of(0x0409, TIME_FORCE24HOURFORMAT | TIME_NOTIMEMARKER, &kEvening, nullptr),
              "21:30:59");
    EXPECT_EQ(time_of(0x0407, 0, &kMorning, nullptr), "09:07:04");
    EXPECT_EQ(time_of(0x0412, 0, &kEvening, nullptr), "오후 9:30:59");
}

TEST(DateTimeFormat, ErrorsSizesAndNow) {
    SYSTEMTIME bad = kMorning;
    // The 30th of February has each field in its usual range, so only a check of the day against
    // the month can refuse it. Error 87 is ERROR_INVALID_PARAMETER.
    bad.wMonth = 2;
    bad.wDay = 30;
    EXPECT_EQ(date(0x0409, 0, &bad, nullptr), "<fail 87>");
    bad = kMorning;
    bad.wHour = 24;
    EXPECT_EQ(time_of(0x0409, 0, &bad, nullptr), "<fail 87>");
    // A flag that picks a standard picture contradicts an explicit one, so the call fails with
    // 1004, ERROR_INVALID_FLAGS.
    EXPECT_EQ(date(0x0409, DATE_LONGDATE, &kMorning, u"d"), "<fail 1004>");
    // Four digits and the terminator make 5, so the buffer of 4 below is one unit short.
    EXPECT_EQ(win::GetDateFormatW(0x0409, 0, &kMorning, u"yyyy", nullptr, 0), 5);
    WCHAR small[4];
    EXPECT_EQ(win::GetDateFormatW(0x0409, 0, &kMorning, u"yyyy", small, 4), 0);
    EXPECT_EQ(win::GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
    // A null time means the current one, so the text changes from day to day and only the
    // separator can be checked.
    EXPECT_NE(date(0x0409, 0, nullptr, nullptr).find('/'), std::string::npos) << "now";
    mbkit::test::ScopedEnv acp("MBKIT_ACP", "1252");
    char a[32];
    // "5. März 2026" has 12 characters, each one byte in code page 1252, and the NUL makes 13.
    EXPECT_EQ(win::GetDateFormatA(0x0407, 0, &kMorning, "d. MMMM yyyy", a, sizeof a), 13);
    EXPECT_STREQ(a, "5. M\xE4rz 2026");
}

}  // namespace
