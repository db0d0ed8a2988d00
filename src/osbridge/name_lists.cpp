// Name lists between UTF-8 and UTF-16.
#include "osbridge/name_lists.h"

#include <climits>
#include <cstring>

#include "frame/winsvc.h"

namespace mbkit::osbridge {

namespace {

// Where a wide list ends within limit units: the units up to and including
// its closing empty name, and how many terminators must follow them when it
// is not closed within the limit (one after a complete name, two after a cut one).
struct ListSpan {
    std::size_t units = 0;
    int missing = 0;
};

ListSpan wide_list_span(const WCHAR *list, std::size_t limit) {
    std::size_t at = 0;
    while (at < limit) {
        if (list[at] == 0) return {at + 1, 0};  // the closing empty name
        while (at < limit && list[at] != 0)
            ++at;
        if (at == limit) return {limit, 2};
        ++at;  // past the name's terminator
    }
    return {limit, 1};
}

int converted_bytes(const WCHAR *list, const ListSpan &span, char *out, int room) {
    if (span.units == 0) return 0;
    if (span.units > static_cast<std::size_t>(INT_MAX)) return -1;
    const int n =
        win::WideCharToMultiByte(CP_UTF8, 0, list, static_cast<int>(span.units), out, room);
    return n == 0 ? -1 : n;
}

// The UTF-8 size of the list within span, terminators owed included; 0 when
// it cannot be converted.
int list_size(const WCHAR *list, const ListSpan &span) {
    const int n = converted_bytes(list, span, nullptr, 0);
    return n < 0 ? 0 : n + span.missing;
}

}  // namespace

std::size_t utf8_list_bytes(const char *list) {
    std::size_t at = 0;
    while (list[at] != '\0')
        at += std::strlen(list + at) + 1;
    return at + 1;
}

const WCHAR *WideList::convert(const char *list) {
    if (list == nullptr) return nullptr;
    const std::size_t bytes = utf8_list_bytes(list);
    // Each byte gives at most one unit; one more unit keeps it closed.
    units_ = bytes < INT_MAX ? static_cast<WCHAR *>(win::heap_calloc(bytes + 1, sizeof(WCHAR)))
                             : nullptr;
    if (units_ == nullptr) return kEmptyList;
    win::MultiByteToWideChar(CP_UTF8, 0, list, static_cast<int>(bytes), units_,
                             static_cast<int>(bytes));
    return units_;
}

WideList::~WideList() {
    win::heap_free(units_);
}

int utf8_list_size(const WCHAR *list, std::size_t limit) {
    return list_size(list, wide_list_span(list, limit));
}

int list_back(const WCHAR *list, std::size_t limit, char *out, int bound) {
    if (out == nullptr || bound <= 0) return 0;
    const ListSpan span = wide_list_span(list, limit);
    const int needed = list_size(list, span);
    if (needed == 0 || needed > bound) {
        out[0] = '\0';
        if (bound > 1) out[1] = '\0';
        return 0;
    }
    int n = converted_bytes(list, span, out, bound);
    if (n < 0) n = 0;
    for (int i = 0; i < span.missing; ++i)
        out[n++] = '\0';
    return n;
}

}  // namespace mbkit::osbridge
