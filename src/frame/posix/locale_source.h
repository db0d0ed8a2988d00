// The ICU data behind the locale family: the locale of an LCID, and the
// locale's date and time pictures in Windows picture letters.
#pragma once

#include <unicode/locid.h>

#include <optional>
#include <string>

#include "mbkit/wintypes.h"

namespace mbkit::win::posix {

// The locale of an LCID: LOCALE_USER_DEFAULT (and 0) the user's locale,
// LOCALE_SYSTEM_DEFAULT the system language's; nothing for an LCID ICU does
// not know.
std::optional<icu::Locale> locale_of_lcid(LCID lcid);

// The language identifier of an LCID after resolving the defaults.
LANGID language_of_lcid(LCID lcid);

// The locale's pictures in Windows letters (d dd ddd dddd M MM MMM MMMM yy
// yyyy gg h hh H HH m mm s ss t tt, literal text in single quotes): the
// short date (ICU's short date pattern), the long date (ICU's full date
// pattern) and the time (ICU's medium time pattern).
std::u16string short_date_picture(const icu::Locale &locale);
std::u16string long_date_picture(const icu::Locale &locale);
std::u16string time_picture(const icu::Locale &locale);

// An ICU date pattern rewritten into Windows picture letters; fields
// without a Windows letter (time zones, fractions of seconds, ...) are left
// out with the blanks around them.
std::u16string windows_picture(const icu::UnicodeString &pattern);

}  // namespace mbkit::win::posix
