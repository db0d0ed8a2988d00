// The 66 codeset descriptors and the codeset table.
//
// Byte class tables are built at compile time from range rows
// (first, last, class); rows must be sorted and cover 00-FF without overlap.
#include <array>
#include <cstddef>
#include <initializer_list>

#include "codeset/registry.h"

namespace mbkit::codeset {

namespace {

// Builds at compile time the codeset descriptors and the table that maps a codeset id to one of
// them. Range rows are expanded by classes into 256 entries, make copies these into a
// CodesetDescriptor beside the length function, converter name and flags, and g_table points to
// the results by position. Ids without a codeset of their own share the Western descriptor, so the
// table starts out with no null entry.
struct ByteRange {
    uint8_t first;
    uint8_t last;
    uint8_t cls;
};

using ClassTable = std::array<uint8_t, 256>;

// The calls here all initialise constexpr descriptors, so a throw never happens at run time: it
// makes the expression non-constant and stops the build.
template <std::size_t N>
constexpr ClassTable classes(const ByteRange (&rows)[N]) {
    ClassTable t{};
    // An int, because it ends at 256, which a uint8_t cannot hold. The counter b is an int for a
    // like reason: a uint8_t would wrap from FF to 00 and never leave the loop.
    int next = 0;
    for (const ByteRange &r : rows) {
        // After a row 00-7F, next is 80, so a following row that starts at 81 (gap) or 7F
        // (overlap) is refused. The second test catches a reversed row, which would fill nothing
        // and move next backwards.
        if (r.first != next || r.last < r.first) throw "byte ranges must be sorted and contiguous";
        for (int b = r.first; b <= r.last; ++b)
            t[b] = r.cls;
        next = r.last + 1;
    }
    // Catches a missing last row, whose bytes would otherwise silently keep class 0, the same as
    // kNone.
    if (next != 256) throw "byte ranges must reach FF";
    return t;
}

// The byte-class combinations the rows use.
// kWhole and kWholeBare both mark a whole character wherever it stands; the
// tables give kWhole the unnamed bit as well and keep kWholeBare for the high
// halves (80-FF, Western 80-9F) of the single-byte codesets.
constexpr uint8_t kNone = 0;  // starts no character
constexpr uint8_t kWhole = kByteSafe | kByteUnnamed | kByteSingle;
constexpr uint8_t kWholeBare = kByteSafe | kByteSingle;
constexpr uint8_t kTrail = kByteSingle;  // whole at a boundary, also a trail byte: never safe
constexpr uint8_t kLead = kByteLead;

constexpr ByteRange kWesternRows[] = {
    {0x00, 0x7F, kWhole}, {0x80, 0x9F, kWholeBare}, {0xA0, 0xFF, kWhole}};
// Differs from kWesternRows only in A0-FF, which lack the unnamed bit here.
constexpr ByteRange kSingleByteRows[] = {{0x00, 0x7F, kWhole}, {0x80, 0xFF, kWholeBare}};
// For the ISO-2022 codesets and UTF-16, where a byte alone does not tell whether a character
// starts: that depends on the escape state or on the neighbouring byte.
constexpr ByteRange kNoClassRows[] = {{0x00, 0xFF, kNone}};
// 8E and 8F are leads besides A1-FE: 8E introduces a half-width katakana byte, 8F a three-byte
// character, hence the maximum of 3 in kEucJp.
constexpr ByteRange kEucJpRows[] = {{0x00, 0x7F, kWhole}, {0x80, 0x8D, kNone}, {0x8E, 0x8F, kLead},
                                    {0x90, 0xA0, kNone},  {0xA1, 0xFE, kLead}, {0xFF, 0xFF, kNone}};
// The half-width bytes A1-DF are whole characters at a boundary but also occur as trail bytes, so
// they get kTrail like 40-7F. In 83 5C, for example, 5C is the second half of a character and not
// a backslash, so a search for 5C must not trust the byte alone.
constexpr ByteRange kShiftJisRows[] = {
    {0x00, 0x3F, kWhole}, {0x40, 0x7F, kTrail}, {0x80, 0x80, kNone}, {0x81, 0x9F, kLead},
    {0xA0, 0xA0, kNone},  {0xA1, 0xDF, kTrail}, {0xE0, 0xEF, kLead}, {0xF0, 0xFF, kNone}};
constexpr ByteRange kEucRows[] = {
    {0x00, 0x7F, kWhole}, {0x80, 0xA0, kNone}, {0xA1, 0xFE, kLead}, {0xFF, 0xFF, kNone}};
// Codesets whose trail bytes reach into ASCII: those bytes are whole
// characters at a character boundary (kTrail) but never safe, so that a
// plain byte search cannot match the second half of a character.
constexpr ByteRange kBig5Rows[] = {{0x00, 0x3F, kWhole}, {0x40, 0x7E, kTrail}, {0x7F, 0x7F, kWhole},
                                   {0x80, 0xA0, kNone},  {0xA1, 0xFE, kLead},  {0xFF, 0xFF, kNone}};
// Same ASCII half as kEucRows, but A1-FE carry no lead bit. kEucCn and kGb2312 therefore share a
// length function and differ in their class tables.
constexpr ByteRange kEucCnRows[] = {{0x00, 0x7F, kWhole}, {0x80, 0xFF, kNone}};
constexpr ByteRange kEucTwRows[] = {
    {0x00, 0x3F, kWhole}, {0x40, 0x7E, kTrail}, {0x7F, 0x7F, kWhole}, {0x80, 0x8D, kNone},
    {0x8E, 0x8E, kLead},  {0x8F, 0xA0, kNone},  {0xA1, 0xFE, kLead},  {0xFF, 0xFF, kNone}};
// Only the letters 41-5A and 61-7A are trail bytes within ASCII, so digits and punctuation such as
// 5C stay safe to search for.
constexpr ByteRange kKoreanUnifiedRows[] = {
    {0x00, 0x40, kWhole}, {0x41, 0x5A, kTrail}, {0x5B, 0x60, kWhole}, {0x61, 0x7A, kTrail},
    {0x7B, 0x7F, kWhole}, {0x80, 0x80, kNone},  {0x81, 0xFE, kLead},  {0xFF, 0xFF, kNone}};
constexpr ByteRange kKoreanCombinedRows[] = {
    {0x00, 0x40, kWhole}, {0x41, 0x7E, kTrail}, {0x7F, 0x7F, kWhole}, {0x80, 0x83, kNone},
    {0x84, 0xD3, kLead},  {0xD4, 0xD7, kNone},  {0xD8, 0xDE, kLead},  {0xDF, 0xDF, kNone},
    {0xE0, 0xF9, kLead},  {0xFA, 0xFF, kNone}};
// The lead class says where a character may start, not that it is valid: C0, C1 and F5-F7 are
// included although well-formed UTF-8 never uses them. Continuation bytes 80-BF start nothing.
constexpr ByteRange kUtf8Rows[] = {
    {0x00, 0x7F, kWhole}, {0x80, 0xBF, kNone}, {0xC0, 0xF7, kLead}, {0xF8, 0xFF, kNone}};

// The classes are copied into the descriptor, so each one is self-contained and the ClassTable
// passed in may be a temporary.
constexpr CodesetDescriptor make(CharLenFn fn, uint8_t max_len, uint8_t flags,
                                 const char *converter, const ClassTable &cls) {
    CodesetDescriptor d{fn, max_len, flags, converter, {}};
    for (int b = 0; b < 256; ++b)
        d.byte_class[b] = cls[b];
    return d;
}

constexpr CodesetDescriptor single(const char *converter, uint8_t flags = 0) {
    return make(char_length_single, 1, flags, converter, classes(kSingleByteRows));
}

constexpr CodesetDescriptor kWestern =
    make(char_length_single, 1, 0, "windows-1252", classes(kWesternRows));
// A max_len of 0 marks a codeset without a fixed byte limit per character. scan_characters tests
// kFlagIso2022 first and walks escape sequences, so it never calls the length function for this
// descriptor.
constexpr CodesetDescriptor kIso2022Jp =
    make(char_length_single, 0, kFlagJapanese | kFlagIso2022, "iso_2022_jp", classes(kNoClassRows));
constexpr CodesetDescriptor kEucJp =
    make(char_length_euc_jp, 3, kFlagJapanese, "euc-jp", classes(kEucJpRows));
constexpr CodesetDescriptor kShiftJis =
    make(char_length_shift_jis, 2, kFlagJapanese, "Shift_JIS", classes(kShiftJisRows));
constexpr CodesetDescriptor kGb2312 =
    make(char_length_euc_2byte, 2, kFlagChinese, "gb2312", classes(kEucRows));
constexpr CodesetDescriptor kEucCn =
    make(char_length_euc_2byte, 2, kFlagChinese, "EUC-CN", classes(kEucCnRows));
constexpr CodesetDescriptor kBig5 =
    make(char_length_big5, 2, kFlagChinese, "Big5", classes(kBig5Rows));
constexpr CodesetDescriptor kEucTw =
    make(char_length_euc_tw, 4, kFlagChinese, "EUC-TW", classes(kEucTwRows));
constexpr CodesetDescriptor kKoreanUnified = make(
    char_length_korean_unified, 2, kFlagKorean, "ibm-1363_P11B-1998", classes(kKoreanUnifiedRows));
constexpr CodesetDescriptor kKoreanCombined =
    make(char_length_korean_combined, 2, kFlagKorean, "ibm-1363_P11B-1998",
         classes(kKoreanCombinedRows));
constexpr CodesetDescriptor kEucKr =
    make(char_length_euc_2byte, 2, kFlagKorean, "EUC-KR", classes(kEucRows));

constexpr CodesetDescriptor kIso8859_2 = single("iso-8859-2");
constexpr CodesetDescriptor kIso8859_3 = single("iso-8859-3");
constexpr CodesetDescriptor kIso8859_4 = single("iso-8859-4");
constexpr CodesetDescriptor kIso8859_5 = single("iso-8859-5", kFlagCyrillic);
constexpr CodesetDescriptor kIso8859_6 = single("iso-8859-6");
constexpr CodesetDescriptor kIso8859_7 = single("iso-8859-7");
constexpr CodesetDescriptor kIso8859_8 = single("iso-8859-8");
constexpr CodesetDescriptor kIso8859_9 = single("iso-8859-9");
constexpr CodesetDescriptor kIso8859_10 = single("iso-8859-10");
constexpr CodesetDescriptor kWindows1250 = single("windows-1250");
constexpr CodesetDescriptor kWindows1251 = single("windows-1251", kFlagCyrillic);
constexpr CodesetDescriptor kWindows1253 = single("windows-1253");
constexpr CodesetDescriptor kWindows1254 = single("windows-1254");
constexpr CodesetDescriptor kWindows1255 = single("windows-1255");
constexpr CodesetDescriptor kWindows1256 = single("windows-1256");
constexpr CodesetDescriptor kWindows1257 = single("windows-1257");
constexpr CodesetDescriptor kWindows1258 = single("windows-1258");
constexpr CodesetDescriptor kIso8859_11 = single("windows-874");
constexpr CodesetDescriptor kIso8859_13 = single("iso-8859-13");
constexpr CodesetDescriptor kIso8859_14 = single("iso-8859-14");
constexpr CodesetDescriptor kThai = single("windows-874");  // equal to id 31, kept separate
constexpr CodesetDescriptor kIso2022Cn =
    make(char_length_single, 0, kFlagChinese | kFlagIso2022, "iso_2022_cn", classes(kNoClassRows));
constexpr CodesetDescriptor kIso2022Kr =
    make(char_length_single, 0, kFlagKorean | kFlagIso2022, "iso_2022_kr", classes(kNoClassRows));
// There is no converter name, so code that opens converters must not be handed this one.
// kFlagWideForm makes supported_pair refuse every pair with UTF-16 on one side only.
constexpr CodesetDescriptor kUtf16 =
    make(char_length_single, 0, kFlagUtf8 | kFlagLongerAfterAscii | kFlagWideForm, nullptr,
         classes(kNoClassRows));
// With a max_len above 1, scan_characters asks char_length_utf8 for each length instead of
// stepping one byte at a time.
constexpr CodesetDescriptor kUtf8 =
    make(char_length_utf8, 18, kFlagUtf8 | kFlagLongerAfterAscii, "UTF-8", classes(kUtf8Rows));

// All these ids share one object, so code that compares descriptor addresses, as tables_for_pair
// does, cannot tell them apart.
constexpr const CodesetDescriptor *W = &kWestern;  // unassigned ids and the Western aliases

}  // namespace

// The position in the list is the codeset id: inserting or dropping an entry moves every later id.
// The numbers in the comments are there to count from, for example 28 for kWindows1256 and 31 for
// kIso8859_11. The table itself is not const, while the descriptors it points to are.
CodesetTable g_table = {
    {
        /*  0 */ W,
        W,
        W,
        &kIso2022Jp,
        &kEucJp,
        &kShiftJis,
        W,
        &kGb2312,
        /*  8 */ &kEucCn,
        &kBig5,
        &kEucTw,
        &kKoreanUnified,
        &kKoreanCombined,
        &kEucKr,
        /* 14 */ &kIso8859_2,
        &kIso8859_3,
        &kIso8859_4,
        &kIso8859_5,
        &kIso8859_6,
        &kIso8859_7,
        /* 20 */ &kIso8859_8,
        &kIso8859_9,
        &kIso8859_10,
        /* 23 */ &kWindows1250,
        &kWindows1251,
        &kWindows1253,
        &kWindows1254,
        &kWindows1255,
        /* 28 */ &kWindows1256,
        &kWindows1257,
        &kWindows1258,
        /* 31 */ &kIso8859_11,
        W,
        &kIso8859_13,
        &kIso8859_14,
        /* 35 */ W,
        W,
        W,
        W,
        W,
        &kThai,
        &kIso2022Cn,
        &kIso2022Kr,
        /* 43 */ W,
        W,
        W,
        W,
        W,
        W,
        W,
        W,
        W,
        W,
        /* 53 */ W,
        W,
        W,
        W,
        W,
        W,
        W,
        W,
        W,
        W,
        W,
        /* 64 */ &kUtf16,
        &kUtf8,
    },
    1,
    ',',
    '.',
};

// Checks the declared length of the array, not how many entries are written above; a list that is
// too short would compile and leave null pointers at the end.
static_assert(sizeof(g_table.by_id) / sizeof(g_table.by_id[0]) == kCodesetCount);
// With 8-byte pointers the offset is 528. A member placed before or between the two breaks the
// build here.
static_assert(offsetof(CodesetTable, multibyte) == sizeof(void *) * kCodesetCount,
              "the multibyte flag sits directly behind the 66 pointers");

}  // namespace mbkit::codeset
