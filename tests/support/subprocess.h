// Runs a program and collects its exit status and output.
#pragma once

#include <string>
#include <vector>

namespace mbkit::test {

struct ProcessResult {
    int exit_code = -1;  // -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs argv[0] with the arguments argv[1..], standard input empty.
ProcessResult run_process(const std::vector<std::string> &argv);

}  // namespace mbkit::test
