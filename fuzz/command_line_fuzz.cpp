// The Windows command-line splitter over arbitrary lines: no crash, no read
// past the line, and every argument made only of the line's own bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frame/posix/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::string line(reinterpret_cast<const char *>(data), size);
    std::size_t total = 0;
    for (const std::string &arg : mbkit::win::posix::split_command_line(line)) {
        total += arg.size();
        for (char c : arg)
            if (line.find(c) == std::string::npos) std::abort();
    }
    if (total > size) std::abort();
    return 0;
}
