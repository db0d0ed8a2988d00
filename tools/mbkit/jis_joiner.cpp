#include "jis_joiner.h"

#include <cstring>

#include "escape_sequence.h"

namespace mbkit::tool {

namespace {

constexpr char kEsc = '\x1B';

// The last escape sequence of p[0, n): its start, or n when there is none.
// No byte after an escape sequence's ESC is an ESC, so searching back from
// the end finds the sequence a walk from the start would end with.
std::size_t last_escape(const char *p, std::size_t n) {
    for (std::size_t end = n; end > 0;) {
        const void *found = memrchr(p, kEsc, end);
        if (found == nullptr) break;
        auto at = static_cast<std::size_t>(static_cast<const char *>(found) - p);
        if (escape_length(p + at, n - at) != 0) return at;
        end = at;
    }
    return n;
}

}  // namespace

const std::string &JisJoiner::add(const char *p, std::size_t n) {
    ready_.clear();
    if (n == 0) return ready_;
    std::size_t skip = 0;
    if (!held_close_.empty()) {
        std::size_t len = escape_length(p, n);
        if (len == 0)
            ready_ = held_close_;  // one-byte text follows: the switch stays
        else if (mode_.compare(0, std::string::npos, p, len) == 0)
            skip = len;  // the same mode goes on
        held_close_.clear();
    }
    std::size_t close = last_escape(p, n);
    bool ends_closed = close < n && close + escape_length(p + close, n - close) == n;
    std::size_t body_end = n;
    if (ends_closed) {
        std::size_t mode_at = last_escape(p, close);
        if (mode_at < close) {  // a closing sequence always follows a designation
            held_close_.assign(p + close, n - close);
            mode_.assign(p + mode_at, escape_length(p + mode_at, close - mode_at));
            body_end = close;
        }
    }
    if (skip < body_end) ready_.append(p + skip, body_end - skip);
    return ready_;
}

std::string JisJoiner::finish() {
    std::string rest;
    rest.swap(held_close_);
    return rest;
}

}  // namespace mbkit::tool
