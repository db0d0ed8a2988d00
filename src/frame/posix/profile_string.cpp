// GetProfileStringA/W over the profile's INI file. A value that does not
// fit is cut to size - 1 characters and its NUL (result size - 1); a name
// list (section or key null) to size - 2 characters and two NULs (result
// size - 2). A missing section or key gives the default, without its
// trailing blanks.
#include <algorithm>

#include "frame/posix/acp_fit.h"
#include "frame/posix/file_errors.h"
#include "frame/posix/ini_file.h"
#include "frame/posix/narrow_text.h"
#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

namespace {

struct ProfileAnswer {
    bool is_list = false;
    std::u16string value;
    std::vector<std::u16string> names;
};

ProfileAnswer lookup(const std::optional<std::u16string> &section,
                     const std::optional<std::u16string> &key, std::u16string fallback) {
    IniFile ini = read_profile();
    ProfileAnswer answer;
    if (!section) {
        answer.is_list = true;
        for (const IniSection &s : ini.sections) {
            auto seen = [&s](const std::u16string &n) { return same_name(n, s.name); };
            if (std::none_of(answer.names.begin(), answer.names.end(), seen))
                answer.names.push_back(s.name);
        }
        return answer;
    }
    const IniSection *found = ini.section(*section);
    if (!key) {
        answer.is_list = true;
        if (found)
            for (const auto &entry : found->entries)
                answer.names.push_back(entry.first);
        return answer;
    }
    if (found) {
        for (const auto &[name, value] : found->entries) {
            if (same_name(name, *key)) {
                answer.value = value;
                return answer;
            }
        }
    }
    while (!fallback.empty() && (fallback.back() == u' ' || fallback.back() == u'\t'))
        fallback.pop_back();
    answer.value = std::move(fallback);
    return answer;
}

template <typename Unit>
DWORD store_value(const std::basic_string<Unit> &value, Unit *buffer, DWORD size) {
    std::size_t n = std::min<std::size_t>(value.size(), size - 1);
    std::copy_n(value.data(), n, buffer);
    buffer[n] = Unit{0};
    return static_cast<DWORD>(n);
}

// names joined, each with its NUL, closed by one more NUL.
template <typename Unit>
DWORD store_list(const std::basic_string<Unit> &joined, Unit *buffer, DWORD size) {
    if (size < 2) {
        buffer[0] = Unit{0};
        return 0;
    }
    if (joined.size() + 1 <= size) {
        std::copy(joined.begin(), joined.end(), buffer);
        buffer[joined.size()] = Unit{0};
        if (joined.empty()) buffer[1] = Unit{0};
        return static_cast<DWORD>(joined.size());
    }
    std::copy_n(joined.data(), size - 2, buffer);
    buffer[size - 2] = Unit{0};
    buffer[size - 1] = Unit{0};
    return size - 2;
}

std::optional<std::u16string> wide_argument(LPCWSTR text) {
    if (text == nullptr) return std::nullopt;
    return std::u16string(text);
}

std::optional<std::u16string> narrow_argument(LPCSTR text) {
    if (text == nullptr) return std::nullopt;
    return acp_to_wide(text).value_or(std::u16string());
}

}  // namespace

DWORD GetProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR fallback, LPWSTR buffer, DWORD size) {
    if (buffer == nullptr || size == 0) {
        if (buffer == nullptr) win::SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Out of memory (the profile, the names): 0 and ERROR_NOT_ENOUGH_MEMORY,
    // the buffer untouched.
    return out_of_memory_fails(
        [&] {
            ProfileAnswer answer = lookup(wide_argument(section), wide_argument(key),
                                          fallback ? std::u16string(fallback) : std::u16string());
            if (!answer.is_list) return store_value(answer.value, buffer, size);
            std::u16string joined;
            for (const std::u16string &name : answer.names)
                joined += name + u'\0';
            return store_list(joined, buffer, size);
        },
        0);
}

DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, DWORD size) {
    if (buffer == nullptr || size == 0) {
        if (buffer == nullptr) win::SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return out_of_memory_fails(
        [&] {
            ProfileAnswer answer =
                lookup(narrow_argument(section), narrow_argument(key),
                       fallback ? narrow_argument(fallback).value_or(u"") : std::u16string());
            // A text that does not convert (memory runs out) fails the
            // call rather than giving an empty value or name.
            if (!answer.is_list) {
                auto value = fit_to_acp(answer.value, size - 1);
                if (!value) return fail_as(DWORD{0}, ERROR_NOT_ENOUGH_MEMORY);
                return store_value(*value, buffer, size);
            }
            std::string joined;
            for (const std::u16string &name : answer.names) {
                auto narrow = wide_to_acp(name.c_str());
                if (!narrow) return fail_as(DWORD{0}, ERROR_NOT_ENOUGH_MEMORY);
                joined += *narrow + '\0';
            }
            return store_list(joined, buffer, size);
        },
        0);
}

}  // namespace mbkit::win::posix
