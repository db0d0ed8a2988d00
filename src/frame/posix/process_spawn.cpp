// CreateProcess on POSIX through posix_spawn: the command line split by the
// Windows rules and never given to a shell, the program found on PATH only,
// the child's folder, environment and standard streams as the caller asks.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/posix/command_line.h"
#include "frame/posix/narrow_text.h"
#include "frame/posix/posix_layer.h"
#include "frame/posix/process_objects.h"

extern char **environ;

namespace mbkit::win::posix {

namespace {

// What CreateProcessA/W hand over, in UTF-8.
struct SpawnRequest {
    std::optional<std::string> application;
    std::optional<std::string> command_line;
    std::optional<std::string> folder;
    std::optional<std::vector<std::string>> environment;  // nothing: the caller's
    bool std_handles = false;
    HANDLE std_in = nullptr, std_out = nullptr, std_err = nullptr;
};

DWORD error_from_errno(int e) {
    switch (e) {
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
            return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
            return ERROR_ACCESS_DENIED;
        case ENOEXEC:
            return ERROR_BAD_EXE_FORMAT;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        case ENAMETOOLONG:
            return ERROR_FILENAME_EXCED_RANGE;
        default:
            return ERROR_INVALID_PARAMETER;
    }
}

BOOL fail(DWORD error) {
    win::SetLastError(error);
    return FALSE;
}

std::string current_folder() {
    std::vector<char> buf(4096);
    while (getcwd(buf.data(), buf.size()) == nullptr) {
        if (errno != ERANGE) return ".";
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

bool is_executable_file(const std::string &path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The program to run: the application name as given (made absolute against
// the caller's folder), else the first argument: as a path when it holds a
// '/', else the first match on PATH (absolute entries only; the current
// folder is never searched).
std::optional<std::string> find_program(const SpawnRequest &r,
                                        const std::vector<std::string> &args) {
    std::string name;
    if (r.application && !r.application->empty()) {
        name = *r.application;
    } else if (!args.empty()) {
        name = args[0];
    } else {
        return std::nullopt;
    }
    if (name.find('/') != std::string::npos || (r.application && !r.application->empty()))
        return name[0] == '/' ? name : current_folder() + "/" + name;
    const char *path = std::getenv("PATH");
    std::string entries = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= entries.size()) {
        std::size_t end = entries.find(':', start);
        if (end == std::string::npos) end = entries.size();
        std::string dir = entries.substr(start, end - start);
        if (!dir.empty() && dir[0] == '/') {
            std::string candidate = dir + "/" + name;
            if (is_executable_file(candidate)) return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

// posix_spawn's file actions and attributes, released on every path.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attr);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
};

// The child's descriptor `target` from a startup-record handle: its file's
// descriptor, or /dev/null for a handle without one.
void set_std_stream(SpawnSetup &s, HANDLE handle, int target) {
    std::shared_ptr<HandleObject> file = handle_get(handle, HandleKind::File);
    int fd = file ? file->descriptor() : -1;
    if (fd >= 0) {
        posix_spawn_file_actions_adddup2(&s.actions, fd, target);
    } else {
        posix_spawn_file_actions_addopen(&s.actions, target, "/dev/null",
                                         target == 0 ? O_RDONLY : O_WRONLY, 0);
    }
}

std::vector<char *> pointers(std::vector<std::string> &texts) {
    std::vector<char *> out;
    out.reserve(texts.size() + 1);
    for (auto &t : texts)
        out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

BOOL spawn(SpawnRequest &r, LPPROCESS_INFORMATION info) {
    reap_orphans();
    std::vector<std::string> args = split_command_line(r.command_line.value_or(""));
    std::optional<std::string> program = find_program(r, args);
    if (!program) return fail(ERROR_FILE_NOT_FOUND);
    if (args.empty()) args.push_back(*program);

    SpawnSetup s;
    if (r.std_handles) {
        set_std_stream(s, r.std_in, 0);
        set_std_stream(s, r.std_out, 1);
        set_std_stream(s, r.std_err, 2);
    }
    // The child gets only its three standard descriptors.
    posix_spawn_file_actions_addclosefrom_np(&s.actions, 3);
    if (r.folder && !r.folder->empty())
        posix_spawn_file_actions_addchdir_np(&s.actions, r.folder->c_str());

    std::vector<char *> argv = pointers(args);
    std::vector<char *> envp;
    if (r.environment) envp = pointers(*r.environment);
    pid_t pid = 0;
    int e = posix_spawn(&pid, program->c_str(), &s.actions, &s.attr, argv.data(),
                        r.environment ? envp.data() : environ);
    if (e != 0) return fail(error_from_errno(e));

    auto process = std::make_shared<ProcessObject>(pid);
    HANDLE h_process = handle_open(HandleKind::Process, process);
    HANDLE h_thread = handle_open(HandleKind::Process, process);
    if (h_process == nullptr || h_thread == nullptr) {
        if (h_process != nullptr) handle_close(h_process, HandleKind::Process);
        return fail(ERROR_NOT_ENOUGH_MEMORY);
    }
    info->hProcess = h_process;
    info->hThread = h_thread;
    info->dwProcessId = static_cast<DWORD>(pid);
    info->dwThreadId = static_cast<DWORD>(pid);
    return TRUE;
}

// An environment block: NUL-terminated "name=value" texts closed by an empty
// one, in UTF-16 or in the ANSI code page.
template <typename Unit, typename Convert>
std::optional<std::vector<std::string>> environment_block(const Unit *block, Convert convert) {
    std::vector<std::string> out;
    while (*block != 0) {
        const Unit *end = block;
        while (*end != 0)
            ++end;
        std::optional<std::string> entry = convert(block);
        if (!entry) return std::nullopt;
        out.push_back(*entry);
        block = end + 1;
    }
    return out;
}

std::optional<std::vector<std::string>> environment_of(LPVOID block, DWORD flags) {
    if (block == nullptr) return std::nullopt;
    if (flags & CREATE_UNICODE_ENVIRONMENT)
        return environment_block(static_cast<const WCHAR *>(block), wide_to_utf8);
    return environment_block(static_cast<const char *>(block), acp_to_utf8);
}

template <typename StartupInfo>
void take_std_handles(SpawnRequest &r, const StartupInfo *startup) {
    if (startup == nullptr || !(startup->dwFlags & STARTF_USESTDHANDLES)) return;
    r.std_handles = true;
    r.std_in = startup->hStdInput;
    r.std_out = startup->hStdOutput;
    r.std_err = startup->hStdError;
}

BOOL run(SpawnRequest &r, LPPROCESS_INFORMATION info) {
    if (info == nullptr) return fail(ERROR_INVALID_PARAMETER);
    try {
        return spawn(r, info);
    } catch (const std::bad_alloc &) {
        return fail(ERROR_NOT_ENOUGH_MEMORY);
    }
}

}  // namespace

// Creation flags (CREATE_NEW_CONSOLE, CREATE_SUSPENDED, ...), the security
// attributes and bInheritHandles have no effect on POSIX.
BOOL CreateProcessA(LPCSTR application, LPSTR command_line, LPSECURITY_ATTRIBUTES,
                    LPSECURITY_ATTRIBUTES, BOOL, DWORD flags, LPVOID environment, LPCSTR folder,
                    LPSTARTUPINFOA startup, LPPROCESS_INFORMATION info) {
    try {
        SpawnRequest r;
        r.application = acp_to_utf8(application);
        r.command_line = acp_to_utf8(command_line);
        r.folder = acp_to_utf8(folder);
        r.environment = environment_of(environment, flags);
        take_std_handles(r, startup);
        return run(r, info);
    } catch (const std::bad_alloc &) {
        return fail(ERROR_NOT_ENOUGH_MEMORY);
    }
}

BOOL CreateProcessW(LPCWSTR application, LPWSTR command_line, LPSECURITY_ATTRIBUTES,
                    LPSECURITY_ATTRIBUTES, BOOL, DWORD flags, LPVOID environment, LPCWSTR folder,
                    LPSTARTUPINFOW startup, LPPROCESS_INFORMATION info) {
    try {
        SpawnRequest r;
        r.application = wide_to_utf8(application);
        r.command_line = wide_to_utf8(command_line);
        r.folder = wide_to_utf8(folder);
        r.environment = environment_of(environment, flags);
        take_std_handles(r, startup);
        return run(r, info);
    } catch (const std::bad_alloc &) {
        return fail(ERROR_NOT_ENOUGH_MEMORY);
    }
}

}  // namespace mbkit::win::posix
