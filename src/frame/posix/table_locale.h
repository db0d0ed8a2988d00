// POSIX table of the locale family.
#pragma once

#include "frame/posix/not_implemented.h"
#include "frame/winsvc.h"

namespace mbkit::win::posix {

inline constexpr LocaleFamily kLocale = {
    .GetLocaleInfoA = unimplemented<decltype(LocaleFamily::GetLocaleInfoA)>,
    .GetLocaleInfoW = unimplemented<decltype(LocaleFamily::GetLocaleInfoW)>,
    .GetDateFormatA = unimplemented<decltype(LocaleFamily::GetDateFormatA)>,
    .GetDateFormatW = unimplemented<decltype(LocaleFamily::GetDateFormatW)>,
    .GetTimeFormatA = unimplemented<decltype(LocaleFamily::GetTimeFormatA)>,
    .GetTimeFormatW = unimplemented<decltype(LocaleFamily::GetTimeFormatW)>,
};

}  // namespace mbkit::win::posix
