// Locale date and time items: names, designators and strftime-style formats
// of the user's locale, built once under the frame's date-format lock and
// kept in a text block that the unload step frees.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "frame/state.h"
#include "frame/winsvc.h"
#include "mbkit/locfmt.h"
#include "mbkit/numparse.h"
#include "mbkit/osbridge.h"
#include "mbkit/osthread.h"
#include "mbkit/print.h"

namespace mbkit::fmtio {

namespace {

constexpr int kBuildOutOfMemory = 300;
constexpr int kTextItems = 12 + 12 + 7 + 7 + 2;

struct DateFormatTable {
    const char *day[7];
    const char *abbrev_day[7];
    const char *month[12];
    const char *abbrev_month[12];
    const char *am;
    const char *pm;
    char date_separator[4];
    char time_separator[4];
    char date_format[9];   // "%d/%m/%Y": 8 characters and the terminator
    char time_format[12];  // "%I:%M:%S %p"
    char both_format[21];  // date, a space, time
};

DateFormatTable g_table;
std::atomic<bool> g_built{false};

// The locale item types of the text block, in the order it is filled.
struct TextSlot {
    LCTYPE type;
    const char **slot;
};

int fill_order(TextSlot (&slots)[kTextItems]) {
    int n = 0;
    for (int m = 0; m < 12; ++m) {
        slots[n++] = {static_cast<LCTYPE>(LOCALE_SMONTHNAME1 + m), &g_table.month[m]};
        slots[n++] = {static_cast<LCTYPE>(LOCALE_SABBREVMONTHNAME1 + m), &g_table.abbrev_month[m]};
    }
    for (int d = 0; d < 7; ++d) {
        slots[n++] = {static_cast<LCTYPE>(LOCALE_SDAYNAME1 + d), &g_table.day[d]};
        slots[n++] = {static_cast<LCTYPE>(LOCALE_SABBREVDAYNAME1 + d), &g_table.abbrev_day[d]};
    }
    slots[n++] = {LOCALE_S1159, &g_table.am};
    slots[n++] = {LOCALE_S2359, &g_table.pm};
    return n;
}

int locale_number(LCID lcid, LCTYPE type) {
    char buf[16] = {};
    if (u8GetLocaleInfo(lcid, type, buf, sizeof buf) <= 0) return 0;
    return u8atoi(buf);
}

// A separator as the formats use it: its first byte, or none when that byte
// is not ASCII (a format never holds half a character).
char separator_of(const char (&field)[4]) {
    unsigned char c = static_cast<unsigned char>(field[0]);
    return c < 0x80 ? static_cast<char>(c) : '\0';
}

// "a" sep "b" sep "c", without a separator character when there is none.
void join3(char *out, const char *a, char sep, const char *b, const char *c) {
    if (sep != '\0')
        u8sprintf(out, "%s%c%s%c%s", a, sep, b, sep, c);
    else
        u8sprintf(out, "%s%s%s", a, b, c);
}

void build_formats(LCID lcid) {
    const char *day = locale_number(lcid, LOCALE_IDAYLZERO) ? "%d" : "%e";
    const char *year = locale_number(lcid, LOCALE_ICENTURY) ? "%Y" : "%y";
    bool clock24 = locale_number(lcid, LOCALE_ITIME) != 0;
    bool zero = locale_number(lcid, LOCALE_ITLZERO) != 0;
    const char *hour = clock24 ? (zero ? "%H" : "%k") : (zero ? "%I" : "%l");
    char ds = separator_of(g_table.date_separator);
    switch (locale_number(lcid, LOCALE_IDATE)) {
        case 0:
            join3(g_table.date_format, "%m", ds, day, year);
            break;
        case 1:
            join3(g_table.date_format, day, ds, "%m", year);
            break;
        case 2:
            join3(g_table.date_format, year, ds, "%m", day);
            break;
        default:
            g_table.date_format[0] = '\0';
            break;
    }
    char time_part[12];
    join3(time_part, hour, separator_of(g_table.time_separator), "%M", "%S");
    u8sprintf(g_table.time_format, clock24 ? "%s" : "%s %%p", time_part);
    u8sprintf(g_table.both_format, "%s %s", g_table.date_format, g_table.time_format);
}

// Builds the table; 0 on success, kBuildOutOfMemory when the text block
// cannot be allocated. Runs under the date-format lock.
int build() {
    if (g_built.load(std::memory_order_acquire)) return 0;
    LCID lcid = win::GetUserDefaultLCID();
    TextSlot slots[kTextItems];
    int n = fill_order(slots);
    std::size_t size = 0;
    for (int i = 0; i < n; ++i) {
        int need = u8GetLocaleInfo(lcid, slots[i].type, nullptr, 0);
        if (need > 0) size += static_cast<std::size_t>(need);
    }
    // One more zero byte: an item that fails or does not fit points at an
    // empty string inside the block.
    char *block = static_cast<char *>(std::calloc(size + 1, 1));
    if (block == nullptr) return kBuildOutOfMemory;
    std::size_t offset = 0;
    for (int i = 0; i < n; ++i) {
        *slots[i].slot = block + offset;
        std::size_t room = size - offset;  // the spare byte stays zero
        int got = room > 0
                      ? u8GetLocaleInfo(lcid, slots[i].type, block + offset, static_cast<int>(room))
                      : 0;
        if (got > 0)
            offset += std::min(static_cast<std::size_t>(got), room);
        else
            block[offset] = '\0';
    }
    u8GetLocaleInfo(lcid, LOCALE_SDATE, g_table.date_separator, sizeof g_table.date_separator);
    u8GetLocaleInfo(lcid, LOCALE_STIME, g_table.time_separator, sizeof g_table.time_separator);
    build_formats(lcid);
    std::free(frame::g_datefmt_table);
    frame::g_datefmt_table = block;
    g_built.store(true, std::memory_order_release);
    return 0;
}

const char *item_text(int item) {
    const DateFormatTable &t = g_table;
    if (item == 1) return t.both_format;
    if (item == 2) return t.date_format;
    if (item == 3) return t.time_format;
    if (item >= 6 && item <= 12) return t.day[item - 6];
    if (item >= 13 && item <= 19) return t.abbrev_day[item - 13];
    if (item >= 20 && item <= 31) return t.month[item - 20];
    if (item >= 32 && item <= 43) return t.abbrev_month[item - 32];
    if (item == 53) return t.am;
    if (item == 54) return t.pm;
    return "";
}

}  // namespace

}  // namespace mbkit::fmtio

extern "C" MBKIT_API const char *locfmt_item(int item) {
    using namespace mbkit;
    if (!fmtio::g_built.load(std::memory_order_acquire)) {
        osEnterCriticalSection(&frame::g_datefmt_lock);
        int status = fmtio::build();
        osLeaveCriticalSection(&frame::g_datefmt_lock);
        if (status != 0) return "";
    }
    const char *text = fmtio::item_text(item);
    return text != nullptr ? text : "";
}
