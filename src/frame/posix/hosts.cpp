// gethostbyname / gethostbyaddr with the Winsock meanings on POSIX: IPv4
// results (addresses of the AF_INET family) for names, records of the asked
// family for addresses, each thread's result in storage of its own (one
// thread's lookup never overwrites another's), errors through
// WSAGetLastError.
#include "frame/posix/hosts.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

namespace {

// A host record and the storage its pointers point into.
struct HostRecord {
    hostent entry{};
    std::string name;
    std::vector<std::string> addresses;  // raw address bytes
    std::vector<char *> address_list;
    char *no_aliases[1] = {nullptr};

    // Rebuilds each pointer in entry from name and addresses, so it must run after the last change
    // to either. Short strings keep their bytes inside the string object, so pointers taken before
    // the vector grew would be left dangling. The null pushed at the end marks where the list
    // stops, as hostent readers expect.
    hostent *publish(int family, int length) {
        address_list.clear();
        for (auto &a : addresses)
            address_list.push_back(a.data());
        address_list.push_back(nullptr);
        entry.h_name = name.data();
        entry.h_aliases = no_aliases;
        entry.h_addrtype = family;
        entry.h_length = length;
        entry.h_addr_list = address_list.data();
        return &entry;
    }
};

// The hostent handed out points in here, so a result lasts only until the same thread's next
// lookup by name or address.
thread_local HostRecord t_record;
thread_local int t_wsa_error = 0;
thread_local char t_dotted[INET_ADDRSTRLEN];

hostent *fail(int wsa_error) {
    t_wsa_error = wsa_error;
    return nullptr;
}

struct AddrInfoDeleter {
    void operator()(addrinfo *a) const { freeaddrinfo(a); }
};

}  // namespace

int wsa_error_from_eai(int eai) {
    switch (eai) {
        case 0:
            return 0;
        case EAI_NONAME:
            return WSAHOST_NOT_FOUND;
        case EAI_AGAIN:
            return WSATRY_AGAIN;
        case EAI_NODATA:
        case EAI_ADDRFAMILY:
            return WSANO_DATA;
        case EAI_FAMILY:
            return WSAEAFNOSUPPORT;
        case EAI_MEMORY:
            return WSANO_RECOVERY;
        default:
            return WSANO_RECOVERY;
    }
}

hostent *gethostbyname(const char *name) {
    if (name == nullptr) return fail(WSAEFAULT);
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // With no socket type given, getaddrinfo may list the same address once for each type; asking
    // for one cuts those repeats.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo *found = nullptr;
    int e = getaddrinfo(name, nullptr, &hints, &found);
    if (e != 0) return fail(wsa_error_from_eai(e));
    // Takes ownership only after success, so the list is freed on each later return, including the
    // one in the catch block.
    std::unique_ptr<addrinfo, AddrInfoDeleter> list(found);
    try {
        HostRecord &r = t_record;
        // getaddrinfo puts the canonical name on the first entry only; without one, the name asked
        // for stands in.
        r.name = list->ai_canonname != nullptr ? list->ai_canonname : name;
        r.addresses.clear();
        for (addrinfo *a = list.get(); a != nullptr; a = a->ai_next) {
            if (a->ai_family != AF_INET) continue;
            const auto *in = reinterpret_cast<const sockaddr_in *>(a->ai_addr);
            std::string bytes(reinterpret_cast<const char *>(&in->sin_addr), 4);
            // A linear search drops repeated addresses while keeping the resolver's order, so the
            // first address stays first.
            bool seen = false;
            for (const auto &b : r.addresses)
                seen = seen || b == bytes;
            if (!seen) r.addresses.push_back(bytes);
        }
        if (r.addresses.empty()) return fail(WSANO_DATA);
        t_wsa_error = 0;
        return r.publish(AF_INET, 4);
    } catch (const std::bad_alloc &) {
        return fail(WSANO_RECOVERY);
    }
}

hostent *gethostbyaddr(const char *addr, int len, int type) {
    if (addr == nullptr) return fail(WSAEFAULT);
    sockaddr_storage ss{};
    socklen_t ss_len = 0;
    // Family and length must agree, 4 bytes for AF_INET or 16 for AF_INET6; any other pair ends in
    // WSAEINVAL before the resolver is asked.
    if (type == AF_INET && len == 4) {
        auto *in = reinterpret_cast<sockaddr_in *>(&ss);
        in->sin_family = AF_INET;
        std::memcpy(&in->sin_addr, addr, 4);
        ss_len = sizeof(sockaddr_in);
    } else if (type == AF_INET6 && len == 16) {
        auto *in6 = reinterpret_cast<sockaddr_in6 *>(&ss);
        in6->sin6_family = AF_INET6;
        std::memcpy(&in6->sin6_addr, addr, 16);
        ss_len = sizeof(sockaddr_in6);
    } else {
        return fail(WSAEINVAL);
    }
    char host[NI_MAXHOST];
    // Without NI_NAMEREQD, an address that has no name would succeed and give its numeric text as
    // the host name.
    int e = getnameinfo(reinterpret_cast<sockaddr *>(&ss), ss_len, host, sizeof host, nullptr, 0,
                        NI_NAMEREQD);
    if (e != 0) return fail(wsa_error_from_eai(e));
    try {
        HostRecord &r = t_record;
        r.name = host;
        // addr may point into this thread's own record, as when a caller passes back an address
        // from gethostbyname. The temporary string copies the bytes before assign replaces the old
        // ones.
        r.addresses.assign(1, std::string(addr, static_cast<std::size_t>(len)));
        t_wsa_error = 0;
        return r.publish(type, len);
    } catch (const std::bad_alloc &) {
        return fail(WSANO_RECOVERY);
    }
}

int WSAGetLastError() {
    return t_wsa_error;
}

char *inet_ntoa(in_addr in) {
    if (inet_ntop(AF_INET, &in, t_dotted, sizeof t_dotted) == nullptr) t_dotted[0] = '\0';
    return t_dotted;
}

}  // namespace mbkit::win::posix
