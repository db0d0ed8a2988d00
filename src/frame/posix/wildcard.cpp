// Windows' wildcard matching (wildcard.h): the pattern is translated into
// tokens with Windows' meanings, then matched by dynamic programming over
// (token, character) positions, in time proportional to their product.
#include "frame/posix/wildcard.h"

#include <unicode/utf8.h>

#include <vector>

namespace mbkit::win::posix {

namespace {

enum class Token : char32_t {
    Star = 0x110000,  // any run of characters
    DosStar,          // '*' before '.': up to and including the last '.'
    DosQm,            // '?': one character, or nothing at a '.' or the end
    DosDot,           // '.' before '?' or '*': a '.' or the end
};

std::vector<char32_t> tokens(std::string_view pattern) {
    if (pattern == "*.*") return {static_cast<char32_t>(Token::Star)};
    std::vector<char32_t> p = name_characters(pattern);
    std::vector<char32_t> out(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        char32_t next = i + 1 < p.size() ? p[i + 1] : 0;
        if (p[i] == U'?')
            out[i] = static_cast<char32_t>(Token::DosQm);
        else if (p[i] == U'*')
            out[i] = static_cast<char32_t>(next == U'.' ? Token::DosStar : Token::Star);
        else if (p[i] == U'.' && (next == U'?' || next == U'*'))
            out[i] = static_cast<char32_t>(Token::DosDot);
        else
            out[i] = p[i];
    }
    return out;
}

char32_t fold(char32_t c) {
    return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
}

}  // namespace

std::vector<char32_t> name_characters(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    const auto *s = reinterpret_cast<const uint8_t *>(text.data());
    auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        int32_t start = i;
        UChar32 c;
        U8_NEXT(s, i, length, c);
        if (c >= 0) {
            out.push_back(static_cast<char32_t>(c));
        } else {
            for (; start < i; ++start)
                out.push_back(0xFFFD);
        }
    }
    return out;
}

bool wildcard_match(std::string_view pattern, std::string_view name) {
    const std::vector<char32_t> p = tokens(pattern), n = name_characters(name);
    const std::size_t N = n.size();
    std::size_t last_dot = N;  // N: the name has no dot
    for (std::size_t j = 0; j < N; ++j)
        if (n[j] == U'.') last_dot = j;

    // next[j]: the tokens after token i match n[j..]. Starting from the end
    // of the pattern (which matches only the end of the name), each token's
    // row is computed from the next one's.
    std::vector<char> next(N + 1, 0), row(N + 1, 0);
    std::vector<std::size_t> before(N + 2, 0);  // before[j]: true entries of next[0..j)
    next[N] = 1;
    for (std::size_t i = p.size(); i-- > 0;) {
        for (std::size_t j = 0; j <= N; ++j)
            before[j + 1] = before[j] + (next[j] != 0);
        // Whether next[k] holds for some k in [from, to].
        auto any = [&](std::size_t from, std::size_t to) { return before[to + 1] > before[from]; };
        const char32_t t = p[i];
        for (std::size_t j = 0; j <= N; ++j) {
            bool m;
            if (t == static_cast<char32_t>(Token::Star)) {
                m = any(j, N);
            } else if (t == static_cast<char32_t>(Token::DosStar)) {
                m = any(j, last_dot < N && j <= last_dot ? last_dot + 1 : N);
            } else if (t == static_cast<char32_t>(Token::DosQm)) {
                if (j == N)
                    m = next[N];
                else if (n[j] == U'.')
                    m = next[j] || (j + 1 == N && next[N]);
                else
                    m = next[j + 1];
            } else if (t == static_cast<char32_t>(Token::DosDot)) {
                m = j == N ? next[N] != 0 : n[j] == U'.' && next[j + 1];
            } else {
                m = j < N && fold(t) == fold(n[j]) && next[j + 1];
            }
            row[j] = static_cast<char>(m);
        }
        next.swap(row);
    }
    return next[0] != 0;
}

}  // namespace mbkit::win::posix
