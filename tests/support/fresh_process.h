// Checks that must see the process as it is right after load (native codeset
// not yet chosen, no collator, utf8 mode off) run in a fresh copy of the test
// program: GoogleTest's "threadsafe" death-test style re-executes the binary
// and runs only the check there.
#pragma once

#include <functional>
#include <string>
#include <type_traits>

namespace mbkit::test {

// Runs check in a freshly executed copy of the test program. The check
// returns an empty string on success, otherwise a description of what was
// wrong, which becomes the failure message here. Code of the calling test
// that runs before this call also runs in the fresh copy: keep it free of
// library calls.
void expect_in_fresh_process(const std::function<std::string()> &check);

// Accumulates failure descriptions inside a fresh-process check.
class Failures {
  public:
    template <typename T, typename U>
    void expect_eq(const char *what, const T &got, const U &want) {
        if (!(got == want)) add(std::string(what) + ": got " + show(got) + ", want " + show(want));
    }
    void expect(const char *what, bool ok) {
        if (!ok) add(std::string(what) + ": false");
    }
    std::string text() const { return text_; }

  private:
    void add(const std::string &line) { text_ += line + "\n"; }
    template <typename T>
    static std::string show(const T &v) {
        if constexpr (std::is_convertible_v<T, std::string>)
            return std::string(v);
        else
            return std::to_string(v);
    }
    std::string text_;
};

}  // namespace mbkit::test
