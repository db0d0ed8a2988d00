// Host lookups in the shape of reentrant lookups: a caller's record and an
// error variable around the Winsock-style lookups of the seam.
#include <netdb.h>
#include <netinet/in.h>

#include <cstring>

#include "frame/winsvc.h"
#include "mbkit/osthread.h"

namespace {

void store(int *error, int code) {
    if (error != nullptr) *error = code;
}

}  // namespace

extern "C" MBKIT_API hostent *osgethostbyname(const char *name, hostent *result, char *, int,
                                              int *error) {
    namespace win = mbkit::win;
    if (name == nullptr || result == nullptr) {
        store(error, WSAEFAULT);
        return nullptr;
    }
    hostent *found = win::gethostbyname(name);
    if (found == nullptr) {
        store(error, win::WSAGetLastError());
        return nullptr;
    }
    result->h_name = found->h_name;
    result->h_aliases = found->h_aliases;
    result->h_addrtype = found->h_addrtype;
    result->h_length = found->h_length;
    result->h_addr_list = found->h_addr_list;
    return result;
}

extern "C" MBKIT_API hostent *osgethostbyaddr(const char *addr, int len, int type, hostent *,
                                              char *, int, int *error) {
    namespace win = mbkit::win;
    store(error, 0);
    // Only the two address families whose lengths are known are looked up,
    // so nothing past the caller's bytes is read.
    if (addr == nullptr || !((type == AF_INET && len == 4) || (type == AF_INET6 && len == 16))) {
        store(error, addr == nullptr ? WSAEFAULT : WSAEINVAL);
        return nullptr;
    }
    hostent *found = win::gethostbyaddr(addr, len, type);
    if (found == nullptr) store(error, win::WSAGetLastError());
    return found;
}

extern "C" MBKIT_API char *oshostaddress(const char *name) {
    if (name == nullptr) return nullptr;
    hostent record;
    std::memset(&record, 0, sizeof record);
    int error = 0;
    char unused[1024];
    if (osgethostbyname(name, &record, unused, sizeof unused, &error) == nullptr) return nullptr;
    if (record.h_addr_list == nullptr || record.h_addr_list[0] == nullptr) return nullptr;
    in_addr address;
    std::memcpy(&address, record.h_addr_list[0], 4);
    return mbkit::win::inet_ntoa(address);
}
