/*
 * Turns the string a check returns into a child's exit status, 0 when empty and 1 otherwise, and
 * judges that status with a GoogleTest death test.
 */
#include "support/fresh_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace mbkit::test {

namespace {

[[noreturn]] void run_and_exit(const std::function<std::string()> &check) {
    std::string failures;
    try {
        failures = check();
    } catch (...) {
        failures = "the check threw an exception";
    }
    if (!failures.empty()) std::fputs(failures.c_str(), stderr);
    std::fflush(stderr);
    std::exit(failures.empty() ? 0 : 1);
}

}  // namespace

void expect_in_fresh_process(const std::function<std::string()> &check) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The empty pattern matches any stderr output, so the exit code alone decides.
    EXPECT_EXIT(run_and_exit(check), ::testing::ExitedWithCode(0), "");
}

}  // namespace mbkit::test
