// u8CreateProcess: the texts go as writable copies (the wide routine may
// change the command line in place); the startup record is mapped into a
// wide one. The environment block and the creation flags pass unchanged, so
// the system reads the environment in its narrow form.
#include "osbridge/record_mappings.h"
#include "osbridge/wrapper_common.h"

using namespace mbkit;
using osbridge::copy_or_null;
using osbridge::WideStringHolder;

extern "C" MBKIT_API BOOL u8CreateProcess(LPCSTR application, LPSTR command_line,
                                          LPSECURITY_ATTRIBUTES process_attributes,
                                          LPSECURITY_ATTRIBUTES thread_attributes, BOOL inherit,
                                          DWORD creation_flags, LPVOID environment,
                                          LPCSTR current_directory, LPSTARTUPINFOA startup,
                                          LPPROCESS_INFORMATION information) {
    if (!frame::utf8_mode())
        return win::CreateProcessA(application, command_line, process_attributes, thread_attributes,
                                   inherit, creation_flags, environment, current_directory, startup,
                                   information);
    WideStringHolder wide_application, wide_command, wide_directory;
    osbridge::StartupTexts startup_texts;
    STARTUPINFOW wide_startup{};
    if (startup != nullptr) osbridge::startup_record_in(*startup, wide_startup, startup_texts);
    return win::CreateProcessW(copy_or_null(wide_application, application),
                               copy_or_null(wide_command, command_line), process_attributes,
                               thread_attributes, inherit, creation_flags, environment,
                               copy_or_null(wide_directory, current_directory),
                               startup != nullptr ? &wide_startup : nullptr, information);
}
