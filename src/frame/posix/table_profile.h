// POSIX table of the profile family.
#pragma once

#include "frame/posix/not_implemented.h"
#include "frame/winsvc.h"

namespace mbkit::win::posix {

inline constexpr ProfileFamily kProfile = {
    .GetProfileStringA = unimplemented<decltype(ProfileFamily::GetProfileStringA)>,
    .GetProfileStringW = unimplemented<decltype(ProfileFamily::GetProfileStringW)>,
};

}  // namespace mbkit::win::posix
