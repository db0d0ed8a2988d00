// The recording fake: one fake per seam entry, generated from the entry's
// own type.
#include "support/recording_services.h"

#include <gtest/gtest.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstdlib>

namespace mbkit::test {

RecordingServices *RecordingServices::active_ = nullptr;

std::string utf8_of(const char16_t *wide, std::size_t units) {
    std::string out(units * 3 + 1, '\0');
    int32_t length = 0, substitutions = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length,
                       reinterpret_cast<const UChar *>(wide), static_cast<int32_t>(units), 0xFFFD,
                       &substitutions, &status);
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return out;
}

std::string utf8_of(const char16_t *wide) {
    return utf8_of(wide, std::char_traits<char16_t>::length(wide));
}

std::u16string utf16_of(std::string_view utf8) {
    std::u16string out(utf8.size() + 1, u'\0');
    int32_t length = 0, substitutions = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar *>(out.data()), static_cast<int32_t>(out.size()),
                         &length, utf8.data(), static_cast<int32_t>(utf8.size()), 0xFFFD,
                         &substitutions, &status);
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return out;
}

namespace {

template <std::size_t N>
struct EntryName {
    constexpr EntryName(const char (&text)[N]) { std::copy_n(text, N, chars); }
    char chars[N];
};

template <typename M>
struct MemberType;
template <typename Family, typename Fn>
struct MemberType<Fn Family::*> {
    using type = Fn;
};

// Entries that reach the platform's routine when no script is set.
constexpr std::string_view kForwarded[] = {
    "MultiByteToWideChar", "WideCharToMultiByte", "GetACP", "LocalAlloc", "LocalFree",
};

bool forwarded(std::string_view name) {
    return std::find(std::begin(kForwarded), std::end(kForwarded), name) != std::end(kForwarded);
}

template <EntryName Name, auto Member, typename Fn = typename MemberType<decltype(Member)>::type>
struct Fake;

template <EntryName Name, auto Member, typename R, typename... A>
struct Fake<Name, Member, R (*)(A...)> {
    static R call(A... args) {
        RecordingServices &recorder = RecordingServices::active();
        recorder.record(Name.chars, args...);
        if (auto *behaviour = recorder.script_for<R(A...)>(Name.chars))
            return (*behaviour)(args...);
        if (forwarded(Name.chars)) return (recorder.saved().*Member)(args...);
        if constexpr (!std::is_void_v<R>) return recorder.template default_as<R>();
    }
};

void *fake_malloc(std::size_t bytes) {
    return RecordingServices::active().allocation_fails() ? nullptr : std::malloc(bytes);
}
void *fake_calloc(std::size_t count, std::size_t size) {
    return RecordingServices::active().allocation_fails() ? nullptr : std::calloc(count, size);
}

#define MBKIT_FAKE(Name) table.Name = &Fake<#Name, &win::Services::Name>::call;

// Every entry the u8 and os wrappers call.
void install_fakes(win::Services &table) {
    // Language and code pages, local blocks
    MBKIT_FAKE(GetACP)
    MBKIT_FAKE(MultiByteToWideChar)
    MBKIT_FAKE(WideCharToMultiByte)
    MBKIT_FAKE(LocalAlloc)
    MBKIT_FAKE(LocalFree)
    // Critical sections and TLS
    MBKIT_FAKE(InitializeCriticalSection)
    MBKIT_FAKE(EnterCriticalSection)
    MBKIT_FAKE(LeaveCriticalSection)
    MBKIT_FAKE(DeleteCriticalSection)
    MBKIT_FAKE(TlsAlloc)
    MBKIT_FAKE(TlsGetValue)
    MBKIT_FAKE(TlsSetValue)
    MBKIT_FAKE(TlsFree)
    // Runtime routines
    MBKIT_FAKE(fopen)
    MBKIT_FAKE(_wfopen)
    MBKIT_FAKE(freopen)
    MBKIT_FAKE(_wfreopen)
    MBKIT_FAKE(remove)
    MBKIT_FAKE(_wremove)
    MBKIT_FAKE(rename)
    MBKIT_FAKE(_wrename)
    MBKIT_FAKE(_stat64i32)
    MBKIT_FAKE(_wstat64i32)
    MBKIT_FAKE(_chdir)
    MBKIT_FAKE(_wchdir)
    MBKIT_FAKE(strftime)
    MBKIT_FAKE(wcsftime)
    // Files and paths
    MBKIT_FAKE(CreateFileA)
    MBKIT_FAKE(CreateFileW)
    MBKIT_FAKE(GetTempPathA)
    MBKIT_FAKE(GetTempPathW)
    MBKIT_FAKE(GetTempFileNameA)
    MBKIT_FAKE(GetTempFileNameW)
    MBKIT_FAKE(MoveFileExA)
    MBKIT_FAKE(MoveFileExW)
    MBKIT_FAKE(FindFirstFileA)
    MBKIT_FAKE(FindFirstFileW)
    MBKIT_FAKE(FindNextFileA)
    MBKIT_FAKE(FindNextFileW)
    MBKIT_FAKE(FindClose)
    MBKIT_FAKE(GetFileAttributesA)
    MBKIT_FAKE(GetFileAttributesW)
    // Modules and resources
    MBKIT_FAKE(LoadLibraryA)
    MBKIT_FAKE(LoadLibraryW)
    MBKIT_FAKE(LoadLibraryExA)
    MBKIT_FAKE(LoadLibraryExW)
    MBKIT_FAKE(GetModuleHandleA)
    MBKIT_FAKE(GetModuleHandleW)
    MBKIT_FAKE(GetModuleFileNameA)
    MBKIT_FAKE(GetModuleFileNameW)
    MBKIT_FAKE(FormatMessageA)
    MBKIT_FAKE(FormatMessageW)
    MBKIT_FAKE(LoadStringA)
    MBKIT_FAKE(LoadStringW)
    // Locale
    MBKIT_FAKE(GetLocaleInfoA)
    MBKIT_FAKE(GetLocaleInfoW)
    MBKIT_FAKE(GetDateFormatA)
    MBKIT_FAKE(GetDateFormatW)
    MBKIT_FAKE(GetTimeFormatA)
    MBKIT_FAKE(GetTimeFormatW)
    // Registry
    MBKIT_FAKE(RegOpenKeyExA)
    MBKIT_FAKE(RegOpenKeyExW)
    MBKIT_FAKE(RegCreateKeyExA)
    MBKIT_FAKE(RegCreateKeyExW)
    MBKIT_FAKE(RegQueryValueExA)
    MBKIT_FAKE(RegQueryValueExW)
    MBKIT_FAKE(RegSetValueExA)
    MBKIT_FAKE(RegSetValueExW)
    MBKIT_FAKE(RegQueryInfoKeyA)
    MBKIT_FAKE(RegQueryInfoKeyW)
    // Profile
    MBKIT_FAKE(GetProfileStringA)
    MBKIT_FAKE(GetProfileStringW)
    // Process and system
    MBKIT_FAKE(CreateProcessA)
    MBKIT_FAKE(CreateProcessW)
    MBKIT_FAKE(GetComputerNameA)
    MBKIT_FAKE(GetComputerNameW)
    MBKIT_FAKE(GetUserNameA)
    MBKIT_FAKE(GetUserNameW)
    MBKIT_FAKE(GetVersionExA)
    MBKIT_FAKE(GetVersionExW)
    MBKIT_FAKE(OutputDebugStringA)
    MBKIT_FAKE(OutputDebugStringW)
    MBKIT_FAKE(MessageBoxA)
    MBKIT_FAKE(MessageBoxW)
    // Kernel objects, GDI, event log, services, logons
    MBKIT_FAKE(OpenEventA)
    MBKIT_FAKE(OpenEventW)
    MBKIT_FAKE(CreateEventA)
    MBKIT_FAKE(CreateEventW)
    MBKIT_FAKE(CreateNamedPipeA)
    MBKIT_FAKE(CreateNamedPipeW)
    MBKIT_FAKE(WaitNamedPipeA)
    MBKIT_FAKE(WaitNamedPipeW)
    MBKIT_FAKE(CreateSemaphoreA)
    MBKIT_FAKE(CreateSemaphoreW)
    MBKIT_FAKE(OpenFileMappingA)
    MBKIT_FAKE(OpenFileMappingW)
    MBKIT_FAKE(CreateFileMappingA)
    MBKIT_FAKE(CreateFileMappingW)
    MBKIT_FAKE(CreateDCA)
    MBKIT_FAKE(CreateDCW)
    MBKIT_FAKE(GetObjectA)
    MBKIT_FAKE(GetObjectW)
    MBKIT_FAKE(ReportEventA)
    MBKIT_FAKE(ReportEventW)
    MBKIT_FAKE(RegisterEventSourceA)
    MBKIT_FAKE(RegisterEventSourceW)
    MBKIT_FAKE(OpenEventLogA)
    MBKIT_FAKE(OpenEventLogW)
    MBKIT_FAKE(OpenSCManagerA)
    MBKIT_FAKE(OpenSCManagerW)
    MBKIT_FAKE(OpenServiceA)
    MBKIT_FAKE(OpenServiceW)
    MBKIT_FAKE(ChangeServiceConfigA)
    MBKIT_FAKE(ChangeServiceConfigW)
    MBKIT_FAKE(CreateServiceA)
    MBKIT_FAKE(CreateServiceW)
    MBKIT_FAKE(RegisterServiceCtrlHandlerA)
    MBKIT_FAKE(RegisterServiceCtrlHandlerW)
    MBKIT_FAKE(QueryServiceConfigA)
    MBKIT_FAKE(QueryServiceConfigW)
    MBKIT_FAKE(LogonUserA)
    MBKIT_FAKE(LogonUserW)
    // The heap, counted so that one allocation can fail
    table.malloc = fake_malloc;
    table.calloc = fake_calloc;
    table.free = std::free;
}

win::Services recording_table() {
    win::Services table = win::services();
    install_fakes(table);
    return table;
}

}  // namespace

RecordingServices::RecordingServices() : saved_(win::services()), guard_(recording_table()) {
    active_ = this;
}

RecordingServices::~RecordingServices() {
    active_ = nullptr;
}

bool RecordingServices::allocation_fails() {
    ++allocations_;
    return fail_at_ != 0 && allocations_ == fail_at_;
}

std::vector<RecordedCall> RecordingServices::calls_named(std::string_view name) const {
    std::vector<RecordedCall> found;
    for (const RecordedCall &c : calls_)
        if (c.name == name) found.push_back(c);
    return found;
}

RecordedCall RecordingServices::only(std::string_view name) const {
    std::vector<RecordedCall> found = calls_named(name);
    EXPECT_EQ(found.size(), 1u) << "calls of " << name;
    return found.empty() ? RecordedCall{} : found.front();
}

}  // namespace mbkit::test
