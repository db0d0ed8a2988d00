// Host lookups with Winsock meanings over getaddrinfo/getnameinfo.
#pragma once

#include "mbkit/wintypes.h"

namespace mbkit::win::posix {

// The Winsock error code for a getaddrinfo/getnameinfo result (EAI_*).
int wsa_error_from_eai(int eai);

}  // namespace mbkit::win::posix
