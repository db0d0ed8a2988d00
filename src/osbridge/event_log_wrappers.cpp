// The event log: sources by name and reports with insertion strings.
#include <climits>
#include <cstring>

#include "osbridge/wrapper_common.h"

using namespace mbkit;
using osbridge::copy_or_null;
using osbridge::WideStringHolder;

namespace {

// The insertion strings as UTF-16, each in a zero-filled block of its own.
class WideStrings {
  public:
    explicit WideStrings(WORD count)
        : count_(count),
          strings_(static_cast<WCHAR **>(win::heap_calloc(count ? count : 1, sizeof(WCHAR *)))) {}
    ~WideStrings() {
        if (strings_ == nullptr) return;
        for (WORD i = 0; i < count_; ++i)
            win::heap_free(strings_[i]);
        win::heap_free(strings_);
    }
    WideStrings(const WideStrings &) = delete;
    WideStrings &operator=(const WideStrings &) = delete;

    // False when a block could not be had.
    bool convert(LPCSTR *texts) {
        if (strings_ == nullptr) return false;
        for (WORD i = 0; i < count_; ++i) {
            if (texts[i] == nullptr) continue;
            const std::size_t room = std::strlen(texts[i]) + 1;
            if (room > static_cast<std::size_t>(INT_MAX)) return false;
            strings_[i] = static_cast<WCHAR *>(win::heap_calloc(room, sizeof(WCHAR)));
            if (strings_[i] == nullptr) return false;
            osbridge::utf8ToUtf16(texts[i], strings_[i], static_cast<int>(room));
        }
        return true;
    }
    LPCWSTR *get() const { return const_cast<LPCWSTR *>(strings_); }

  private:
    WORD count_;
    WCHAR **strings_;
};

}  // namespace

extern "C" MBKIT_API BOOL u8ReportEvent(HANDLE log, WORD type, WORD category, DWORD event_id,
                                        PSID user, WORD count, DWORD data_size, LPCSTR *strings,
                                        LPVOID data) {
    if (!frame::utf8_mode())
        return win::ReportEventA(log, type, category, event_id, user, count, data_size, strings,
                                 data);
    if (strings == nullptr || count == 0)
        return win::ReportEventW(log, type, category, event_id, user, count, data_size, nullptr,
                                 data);
    WideStrings wide(count);
    if (!wide.convert(strings)) return osbridge::out_of_memory<BOOL>(FALSE);
    return win::ReportEventW(log, type, category, event_id, user, count, data_size, wide.get(),
                             data);
}

extern "C" MBKIT_API HANDLE u8RegisterEventSource(LPCSTR server, LPCSTR source) {
    if (!frame::utf8_mode()) return win::RegisterEventSourceA(server, source);
    WideStringHolder wide_server, wide_source;
    return win::RegisterEventSourceW(copy_or_null(wide_server, server),
                                     copy_or_null(wide_source, source));
}

extern "C" MBKIT_API HANDLE u8OpenEventLog(LPCSTR server, LPCSTR source) {
    if (!frame::utf8_mode()) return win::OpenEventLogA(server, source);
    WideStringHolder wide_server, wide_source;
    return win::OpenEventLogW(copy_or_null(wide_server, server), copy_or_null(wide_source, source));
}
