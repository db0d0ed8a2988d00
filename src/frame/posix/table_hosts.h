// POSIX table of the hosts family.
#pragma once

#include "frame/posix/not_implemented.h"
#include "frame/winsvc.h"

namespace mbkit::win::posix {

inline constexpr HostsFamily kHosts = {
    .gethostbyname = unimplemented<decltype(HostsFamily::gethostbyname)>,
    .gethostbyaddr = unimplemented<decltype(HostsFamily::gethostbyaddr)>,
    .WSAGetLastError = unimplemented<decltype(HostsFamily::WSAGetLastError)>,
    .inet_ntoa = unimplemented<decltype(HostsFamily::inet_ntoa)>,
};

}  // namespace mbkit::win::posix
