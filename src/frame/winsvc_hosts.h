// Seam family: host lookups with the Winsock meanings (IPv4 results in
// per-thread storage, errors through WSAGetLastError). Included through
// frame/winsvc.h.
#pragma once

#include <netinet/in.h>

#include "mbkit/wintypes.h"

namespace mbkit::win {

struct HostsFamily {
    struct hostent *(*gethostbyname)(const char *name);
    struct hostent *(*gethostbyaddr)(const char *addr, int len, int type);
    int (*WSAGetLastError)();
    char *(*inet_ntoa)(struct in_addr in);
};

inline HostsFamily &hosts_family();

inline struct hostent *gethostbyname(const char *name) {
    return hosts_family().gethostbyname(name);
}
inline struct hostent *gethostbyaddr(const char *addr, int len, int type) {
    return hosts_family().gethostbyaddr(addr, len, type);
}
inline int WSAGetLastError() {
    return hosts_family().WSAGetLastError();
}
inline char *inet_ntoa(struct in_addr in) {
    return hosts_family().inet_ntoa(in);
}

}  // namespace mbkit::win
