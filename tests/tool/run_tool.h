// Runs the mbkit tool in a shell and captures what it writes. Header only:
// the test program of this folder is built from its *_test.cpp files.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/scratch_dir.h"

namespace mbkit::test {

struct ToolRun {
    int status;  // the exit status; -1 when the tool did not exit normally
    std::string out, err;
};

// Runs "mbkit ARGS" through /bin/sh (args are shell words, quoted by the
// caller), with stdin_bytes on standard input.
inline ToolRun run_tool(const std::string &args, const std::string &stdin_bytes = "");

// Runs "FEED | mbkit ARGS": standard input is a pipe.
inline ToolRun run_tool_piped(const std::string &feed, const std::string &args);

inline std::string read_file(const std::string &path);
inline std::string quote(const std::string &word);  // a shell word

inline std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string quote(const std::string &word) {
    std::string q = "'";
    for (char c : word)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

namespace detail {

inline ToolRun run_shell(const std::string &feed, const std::string &args,
                         const std::string &stdin_bytes) {
    ScratchDir io;
    std::string out = io.file("stdout"), err = io.file("stderr");
    std::string cmd = quote(MBKIT_TOOL_PATH) + " " + args;
    if (feed.empty())
        cmd += " <" + quote(io.write("stdin", stdin_bytes));
    else
        cmd = feed + " | " + cmd;
    cmd += " >" + quote(out) + " 2>" + quote(err);
    int rc = std::system(cmd.c_str());
    ToolRun run{-1, read_file(out), read_file(err)};
    if (rc != -1 && WIFEXITED(rc)) run.status = WEXITSTATUS(rc);
    return run;
}

}  // namespace detail

inline ToolRun run_tool(const std::string &args, const std::string &stdin_bytes) {
    return detail::run_shell("", args, stdin_bytes);
}

inline ToolRun run_tool_piped(const std::string &feed, const std::string &args) {
    return detail::run_shell(feed, args, "");
}

}  // namespace mbkit::test
