// Shared parts of the registry settings: the product's key paths, each
// built whole or not at all (a path that does not fit its buffer is never
// cut to a shorter, different key), and the failure messages of the
// version-key entry points.
#pragma once

#include <optional>
#include <string>

#include "mbkit/wintypes.h"

namespace mbkit::regcfg {

inline constexpr std::size_t kServerPathBuffer = 512;
inline constexpr std::size_t kVersionPathBuffer = 256;
inline constexpr std::size_t kMessageBuffer = 256;

// Where a failure happened, as the message names it.
inline constexpr int kLineKey = 371;
inline constexpr int kLineRead = 416;
inline constexpr int kLineWrite = 458;

// "Software\Vostra\KVServer", with "\" and subkey when subkey is neither null
// nor empty; nothing when the path and its NUL exceed 512 bytes.
std::optional<std::string> server_key_path(const char *subkey);

// "SOFTWARE\Vostra\<product>\CurrentVersion" when it stays below 256 bytes.
// `wanted` always receives the full path, for the failure message.
std::optional<std::string> version_key_path(const char *product, std::string &wanted);

// The message for a failed registry call of a version-key entry point, or
// nothing (success, ERROR_FILE_NOT_FOUND). `what` is the key path or value
// name; it is cut so that the message fits its 256-byte buffer.
std::optional<std::string> failure_message(LSTATUS status, const char *word, const char *what,
                                           int line);

// Shows failure_message in a message box (no owner, caption "Error", MB_OK).
void report(LSTATUS status, const char *word, const char *what, int line);

// Opens (create false: KEY_READ) or creates (KEY_ALL_ACCESS) the product's
// version key, reporting a failure with the word "key".
bool open_version_key(const char *product, bool create, HKEY &key);

}  // namespace mbkit::regcfg
