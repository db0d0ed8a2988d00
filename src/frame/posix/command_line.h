// Windows command lines split into arguments the way the Microsoft C runtime
// (2008 and later) splits them for a program's main, so a child started from
// a command line sees the arguments a Windows child would.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mbkit::win::posix {

// The first argument follows the program-name rule (quotes toggle, every
// other character is literal, backslashes included); the others the argument
// rule: blanks (space, tab) separate outside quotes, 2n backslashes before a
// quote give n backslashes and the quote toggles quoting, 2n + 1 give n and a
// literal quote, other backslashes are literal, and "" inside quotes gives a
// literal quote.
std::vector<std::string> split_command_line(std::string_view line);

}  // namespace mbkit::win::posix
