// Helpers shared by the POSIX implementations behind the seam, and every
// family's POSIX table (table_*.h).
#pragma once

#include <optional>
#include <string>

#include "frame/posix/table_files.h"
#include "frame/posix/table_hosts.h"
#include "frame/posix/table_language.h"
#include "frame/posix/table_locale.h"
#include "frame/posix/table_modules.h"
#include "frame/posix/table_process.h"
#include "frame/posix/table_profile.h"
#include "frame/posix/table_registry.h"
#include "frame/posix/table_runtime.h"
#include "frame/posix/table_sync_memory.h"
#include "frame/posix/table_unsupported.h"
#include "frame/winsvc.h"

namespace mbkit::win::posix {

// An environment setting read when a service is called: "0x..." is hexadecimal,
// anything else decimal. Empty, unset or malformed values read as nothing.
std::optional<unsigned long> env_number(const char *name);

// The POSIX locale name in force for character handling (LC_ALL, LC_CTYPE,
// LANG, in that order), or "" when none is set.
std::string posix_locale_name();

// The Windows ANSI code page of a language (its primary language identifier
// decides): 932 for Japanese, 1252 for English, ...
UINT page_from_language(LANGID langid);

}  // namespace mbkit::win::posix
