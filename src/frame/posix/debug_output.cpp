// Debug output on POSIX: each OutputDebugString text becomes one line of the
// system log at debug level, or of standard error when MBKIT_DEBUG_OUTPUT is
// "stderr". Trailing line breaks are dropped and inner ones become spaces,
// so one call is one line.
#include <syslog.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "frame/posix/narrow_text.h"
#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

namespace {

void debug_line(const std::optional<std::string> &text) {
    if (!text) return;
    std::string line = *text;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    for (char &c : line)
        if (c == '\n' || c == '\r') c = ' ';
    const char *setting = std::getenv("MBKIT_DEBUG_OUTPUT");
    if (setting != nullptr && std::strcmp(setting, "stderr") == 0) {
        std::fprintf(stderr, "%s\n", line.c_str());
        return;
    }
    win::syslog_line(LOG_DEBUG, line.c_str());
}

}  // namespace

void syslog_line(int priority, const char *line) {
    ::syslog(priority | LOG_USER, "%s", line);
}

void OutputDebugStringA(LPCSTR text) {
    try {
        debug_line(acp_to_utf8(text));
    } catch (...) {
        // Debug output is best effort.
    }
}

void OutputDebugStringW(LPCWSTR text) {
    try {
        debug_line(wide_to_utf8(text));
    } catch (...) {
    }
}

}  // namespace mbkit::win::posix
