#ifndef MBKIT_CODESET_H
#define MBKIT_CODESET_H

/* mbkit: Codeset registry, native codeset and codeset names.

   Codeset ids are 0 to 65 (MBKIT_CS_ below); functions that only read the
   table treat other ids as 0. The native codeset is process-wide and not
   locked: set it once with mbsetcodeset before other threads use the
   library; the first function that needs it otherwise chooses it from the
   user's language. Names returned as constant strings belong to the
   library. Buffers: mbcodesetname 13 bytes, mbcodesetalias 22, mbacpname
   and mbnativename 12, mblocalecodeset strlen(locale) + 8. */

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <time.h>
#if !defined(__cplusplus)
#include <stdbool.h>
#endif

#include "mbkit/export.h"

/* Codeset ids (the registry's 66 entries; unassigned ids behave as 0). */
#define MBKIT_CS_WINDOWS_1252 0         /* Western, the default */
#define MBKIT_CS_ISO_8859_1 1           /* shares the descriptor of 0 */
#define MBKIT_CS_ISO_8859_15 2          /* shares the descriptor of 0 */
#define MBKIT_CS_ISO_2022_JP 3
#define MBKIT_CS_EUC_JP 4
#define MBKIT_CS_SHIFT_JIS 5
#define MBKIT_CS_JAPANESE_UNDECIDED 6   /* EUC-JP or Shift_JIS, undecided (a detector answer) */
#define MBKIT_CS_GB2312 7
#define MBKIT_CS_EUC_CN 8
#define MBKIT_CS_BIG5 9
#define MBKIT_CS_EUC_TW 10
#define MBKIT_CS_KOREAN_UNIFIED 11      /* code page 949 (UHC) */
#define MBKIT_CS_KOREAN_COMBINED 12     /* Korean combined code */
#define MBKIT_CS_EUC_KR 13
#define MBKIT_CS_ISO_8859_2 14
#define MBKIT_CS_ISO_8859_3 15
#define MBKIT_CS_ISO_8859_4 16
#define MBKIT_CS_ISO_8859_5 17
#define MBKIT_CS_ISO_8859_6 18
#define MBKIT_CS_ISO_8859_7 19
#define MBKIT_CS_ISO_8859_8 20
#define MBKIT_CS_ISO_8859_9 21
#define MBKIT_CS_ISO_8859_10 22
#define MBKIT_CS_WINDOWS_1250 23
#define MBKIT_CS_WINDOWS_1251 24
#define MBKIT_CS_WINDOWS_1253 25
#define MBKIT_CS_WINDOWS_1254 26
#define MBKIT_CS_WINDOWS_1255 27
#define MBKIT_CS_WINDOWS_1256 28
#define MBKIT_CS_WINDOWS_1257 29
#define MBKIT_CS_WINDOWS_1258 30
#define MBKIT_CS_ISO_8859_11 31         /* converted as windows-874 */
#define MBKIT_CS_UNASSIGNED_32 32
#define MBKIT_CS_ISO_8859_13 33
#define MBKIT_CS_ISO_8859_14 34
#define MBKIT_CS_UNASSIGNED_35 35
#define MBKIT_CS_UNASSIGNED_36 36
#define MBKIT_CS_UNASSIGNED_37 37
#define MBKIT_CS_UNASSIGNED_38 38
#define MBKIT_CS_UNASSIGNED_39 39
#define MBKIT_CS_WINDOWS_874 40         /* Thai */
#define MBKIT_CS_ISO_2022_CN 41
#define MBKIT_CS_ISO_2022_KR 42
#define MBKIT_CS_UNASSIGNED_43 43
#define MBKIT_CS_UNASSIGNED_44 44
#define MBKIT_CS_UNASSIGNED_45 45
#define MBKIT_CS_UNASSIGNED_46 46
#define MBKIT_CS_UNASSIGNED_47 47
#define MBKIT_CS_UNASSIGNED_48 48
#define MBKIT_CS_UNASSIGNED_49 49
#define MBKIT_CS_UNASSIGNED_50 50
#define MBKIT_CS_UNASSIGNED_51 51
#define MBKIT_CS_UNASSIGNED_52 52
#define MBKIT_CS_UNASSIGNED_53 53
#define MBKIT_CS_UNASSIGNED_54 54
#define MBKIT_CS_UNASSIGNED_55 55
#define MBKIT_CS_UNASSIGNED_56 56
#define MBKIT_CS_UNASSIGNED_57 57
#define MBKIT_CS_UNASSIGNED_58 58
#define MBKIT_CS_UNASSIGNED_59 59
#define MBKIT_CS_UNASSIGNED_60 60
#define MBKIT_CS_UNASSIGNED_61 61
#define MBKIT_CS_UNASSIGNED_62 62
#define MBKIT_CS_UNASSIGNED_63 63
#define MBKIT_CS_UTF16 64               /* no byte form: conversions to and from it are empty */
#define MBKIT_CS_UTF8 65
#define MBKIT_CS_COUNT 66

#if defined(__cplusplus)
extern "C" {
#endif

/* 351: mbcodesetbyname, with -1 turned into 0. */
MBKIT_API int mbcodesetid(const char *name);
/* 352: 65 when the native codeset is initialised and is UTF-8; otherwise the
   codeset of the ANSI code page. Does not initialise the native codeset. */
MBKIT_API int mbsystemcodeset(void);
/* 353: Lead-byte bit of the byte in the native codeset. */
MBKIT_API int mbisleadbyte(int byte);
/* 354: The same in the given codeset. */
MBKIT_API int mbisleadbyte_cs(int byte, int id);
/* 355: Maximum character length of the native codeset. */
MBKIT_API int mbmaxcharlen(void);
/* 356: The same for the given codeset. */
MBKIT_API int mbmaxcharlen_cs(int id);
/* 357: The native codeset's character-length routine applied to p and avail. */
MBKIT_API int mbcharlen(const char *p, size_t avail);
/* 358: The given codeset's character-length routine. */
MBKIT_API int mbcharlen_cs(const char *p, size_t avail, int id);
/* 359: 0 for a negative argument; otherwise 1 when the byte's class in the
   native codeset has the safe-byte or the single-byte-character bit. */
MBKIT_API int mbissinglebyte(int byte);
/* 360: Whether the conversion engine treats the two codesets as convertible. */
MBKIT_API bool mbcanconvert(int a, int b);
/* 366: The native codeset id; initialises it first if the initialised flag is
   false. */
MBKIT_API int mbgetcodeset(void);
/* 367: Sets the native codeset (remap, then accept 0 to 65); returns the
   native codeset id that was in force before the call. */
MBKIT_API int mbsetcodeset(int id);
/* 401: "UTF-8" when the native codeset is UTF-8, else mbacpname. Initialises
   the native codeset first when needed. */
MBKIT_API void mbnativename(const void *reserved, char *out);
/* 403: Codeset id of a MIME charset name; 0 for null, empty or unlisted names. */
MBKIT_API int mbmimecodeset(const char *name);
/* 404: MIME charset name of id; "iso-8859-1" for every id not listed. Returns:
   constant string. */
MBKIT_API const char *mbmimecharset(int id);
/* 410: 1 when both ids are valid and their flag bytes have a bit in common. */
MBKIT_API int mbsamefamily(int a, int b);
/* 411: Copies the alias name of the first alias-table row with this id into
   out; "" when no row has it. */
MBKIT_API void mbcodesetalias(char *out, int id);
/* 415: Writes into out the locale name with its codeset part set to a Windows
   "cp" name. */
MBKIT_API int mblocalecodeset(const char *locale, char *out);
/* 423: Rewrites an ISO 8859 name in place into the Windows name of the same
   repertoire: null when it did so or the name has no "8859", else a pointer to
   the "8859" in it (the name unchanged). */
MBKIT_API char *mbiso8859towindows(char *name);
/* 429: Initialises the native codeset first when needed, then returns the
   codeset of the ANSI code page, whatever the native codeset. */
MBKIT_API int mbacpcodeset(void);
/* 430: Short name of the ANSI code page into out. */
MBKIT_API void mbacpname(const void *reserved, char *out);
/* 433: Codeset id recognised in a free-form name by ordered tests; -1 for
   null, empty or unrecognised names. */
MBKIT_API int mbcodesetbyname(const char *name);
/* 434: Writes the converter-style name of id into out (the empty string first,
   so an id without a name leaves ""). Null out: nothing. */
MBKIT_API void mbcodesetname(int id, char *out);
/* 438: Language index (0 to 16) of the system default language. */
MBKIT_API int mbsystemlanguage(void);
/* 439: Fixed figure: 3 for id 4; 2 for ids 5, 7, 8, 9, 10, 11, 13 and 64; 4
   for id 65; 1 for every other value, valid or not. */
MBKIT_API int mbbytesperchar(int id);

#if defined(__cplusplus)
}
#endif

#endif /* MBKIT_CODESET_H */
