// The scan engine: scanf-style conversions over a character source.
//
// The format is read as UTF-8 code points; input whitespace and digits are
// classified with ICU's Unicode properties; string fields are stored as UTF-8
// and never end inside a character; decimal and floating-point numbers go
// through ICU's number parser for ICU's default locale.
#pragma once

#include <unicode/decimfmt.h>
#include <unicode/unistr.h>

#include <cstdarg>

#include "fmtio/scan_source.h"

namespace mbkit::fmtio {

// Runs format over src, storing through the arguments of ap (read with their
// C types). Returns the number of assigned fields; never negative, 0 when the
// input ends before the first conversion. On every early finish the source is
// left at the first character the scan did not use (a failed number: at the
// mark before its sign).
int fmt_scan(XForwardCharacterIterator &src, const char *format, va_list ap);

// Appends to text the characters from src that can belong to a number in the
// formatter's pattern, as toPattern gives it (literal prefix, minus sign,
// integer digits, the decimal separator, fraction digits, an exponent when
// the pattern has one, literal suffix). Postcondition: src is positioned just
// after them.
void fmt_collect_number(icu::UnicodeString &text, const icu::UnicodeString &pattern,
                        XForwardCharacterIterator &src, UChar32 decimal_separator);

}  // namespace mbkit::fmtio
