// POSIX table of the hosts family (hosts.cpp).
#pragma once

#include <netinet/in.h>

#include "frame/winsvc.h"

namespace mbkit::win::posix {

hostent *gethostbyname(const char *name);
hostent *gethostbyaddr(const char *addr, int len, int type);
int WSAGetLastError();
char *inet_ntoa(in_addr in);

inline constexpr HostsFamily kHosts = {
    .gethostbyname = gethostbyname,
    .gethostbyaddr = gethostbyaddr,
    .WSAGetLastError = WSAGetLastError,
    .inet_ntoa = inet_ntoa,
};

}  // namespace mbkit::win::posix
