// mbkit_convert: the sized engine for outside callers. Input with a length
// (NULs are characters), output into the caller's buffer of any size, and a
// report of what was read and written and why the conversion stopped.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "codeset/engine_paths.h"
#include "codeset/registry.h"
#include "mbkit/convert.h"

namespace mbkit::codeset {

namespace {

// The length of the escape sequence at p (ESC, intermediate bytes 20-2F, a
// final byte 30-7E), 0 when p holds none.
std::size_t escape_length(const char *p, std::size_t n) {
    if (n < 3 || p[0] != '\x1B') return 0;
    std::size_t i = 1;
    while (i < n && p[i] >= 0x20 && p[i] <= 0x2F)
        ++i;
    return i > 1 && i < n && p[i] >= 0x30 && p[i] <= 0x7E ? i + 1 : 0;
}

struct Scan {
    std::size_t valid;  // bytes of whole, valid characters in front of a stop
    int status;         // MBKIT_CONVERT_OK, _INVALID or _INCOMPLETE at valid
};

// Walks the characters of s[0, n) that contain no NUL and records the points
// where a conversion may be cut: between characters (for ISO-2022-JP only
// where the text is back in ASCII or JIS-Roman, so that the next call starts
// in the state in force; for the other escape-sequence codesets only at the start).
Scan scan_characters(const CodesetDescriptor &d, int from, const char *s, std::size_t n,
                     std::vector<std::size_t> &cuts) {
    cuts.assign(1, 0);
    bool iso2022 = (d.flags & kFlagIso2022) != 0;
    bool ascii = true;  // ISO-2022-JP: in the initial state
    std::size_t p = 0;
    while (p < n && s[p] != '\0') {
        if (iso2022) {
            std::size_t unit = escape_length(s + p, n - p);
            if (unit != 0)
                ascii = unit == 3 && s[p + 1] == '(' && (s[p + 2] == 'B' || s[p + 2] == 'J');
            else if (s[p] == '\x0E')
                ascii = false;
            p += unit != 0 ? unit : 1;
            if (ascii && from == kIso2022JpId) cuts.push_back(p);
            continue;
        }
        int len = d.max_char_length <= 1 ? 1 : d.char_length(s + p, n - p);
        if (len < 0) return {p, MBKIT_CONVERT_INVALID};
        if (static_cast<std::size_t>(len) > n - p) return {p, MBKIT_CONVERT_INCOMPLETE};
        p += static_cast<std::size_t>(len);
        cuts.push_back(p);
    }
    if (iso2022 && cuts.back() != p) cuts.push_back(p);
    return {p, MBKIT_CONVERT_OK};
}

class SizedConversion {
  public:
    SizedConversion(int from, char *out, std::size_t out_size, int to)
        : from_(from), to_(to), out_(out), room_(out_size), d_(*find_descriptor(from)) {}

    int run(const char *src, std::size_t len) {
        std::size_t pos = 0;
        while (pos < len) {
            if (src[pos] == '\0') {
                if (room_ - written_ < 2) return finish(pos, MBKIT_CONVERT_OUTPUT_FULL);
                out_[written_++] = '\0';
                ++pos;
                continue;
            }
            Scan scan = scan_characters(d_, from_, src + pos, len - pos, cuts_);
            std::size_t taken = 0;
            if (!convert_piece(src + pos, scan.valid, taken))
                return finish(pos + taken, MBKIT_CONVERT_OUTPUT_FULL);
            pos += scan.valid;
            if (scan.status != MBKIT_CONVERT_OK) return finish(pos, scan.status);
        }
        return finish(pos, MBKIT_CONVERT_OK);
    }

    std::size_t written() const { return written_; }
    std::size_t read() const { return read_; }

  private:
    // Converts s[0, n) behind the output so far; false when it did not fit,
    // after converting the longest prefix ending at a cut point that does.
    bool convert_piece(const char *s, std::size_t n, std::size_t &taken) {
        taken = n;
        if (n == 0) return true;
        if (try_prefix(s, n)) return true;
        std::size_t lo = 0, hi = cuts_.size() - 1;  // cuts_[lo] fits, cuts_[hi] does not
        while (hi - lo > 1) {
            std::size_t mid = (lo + hi) / 2;
            (try_prefix(s, cuts_[mid], false) ? lo : hi) = mid;
        }
        taken = cuts_[lo];
        if (taken > 0) try_prefix(s, taken);
        out_[written_] = '\0';
        return false;
    }

    // Converts s[0, n) into the free room; keeps the output when it fits
    // completely and keep is true.
    bool try_prefix(const char *s, std::size_t n, bool keep = true) {
        text_.assign(s, n);
        Converted c = convert_pair(text_.c_str(), from_, out_ + written_, room_ - written_, to_);
        bool fits = c.complete;
        if (fits && keep) written_ += c.written;
        out_[written_] = '\0';
        return fits;
    }

    int finish(std::size_t read, int status) {
        read_ = read;
        out_[written_] = '\0';
        return status;
    }

    int from_, to_;
    char *out_;
    std::size_t room_;
    const CodesetDescriptor &d_;
    std::size_t written_ = 0, read_ = 0;
    std::vector<std::size_t> cuts_;
    std::string text_;
};

bool supported_pair(int from, int to) {
    const CodesetDescriptor *df = find_descriptor(from);
    const CodesetDescriptor *dt = find_descriptor(to);
    if (df == nullptr || dt == nullptr) return false;
    return from == to || ((df->flags | dt->flags) & kFlagWideForm) == 0;
}

int report(mbkit_convert_result *result, int status, std::size_t read, std::size_t written) {
    if (result != nullptr) {
        result->read = read;
        result->written = written;
        result->status = status;
    }
    return status;
}

}  // namespace

}  // namespace mbkit::codeset

extern "C" MBKIT_API int mbkit_convert(const char *src, size_t src_len, int from, char *out,
                                       size_t out_size, int to, mbkit_convert_result *result) {
    using namespace mbkit::codeset;
    if (out == nullptr || out_size == 0 || (src == nullptr && src_len > 0))
        return report(result, MBKIT_CONVERT_BAD_ARGUMENT, 0, 0);
    out[0] = '\0';
    if (!supported_pair(from, to)) return report(result, MBKIT_CONVERT_UNSUPPORTED, 0, 0);
    try {
        SizedConversion conversion(from, out, out_size, to);
        int status = conversion.run(src, src_len);
        return report(result, status, conversion.read(), conversion.written());
    } catch (const std::bad_alloc &) {
        out[0] = '\0';
        return report(result, MBKIT_CONVERT_NO_MEMORY, 0, 0);
    }
}
