// An output file that appears only when it was written completely: the text
// goes to a temporary file beside the target, which replaces the target on
// commit and is removed otherwise.
#pragma once

#include <cstdio>
#include <string>

namespace mbkit::tool {

class AtomicOutput {
  public:
    AtomicOutput() = default;
    AtomicOutput(const AtomicOutput &) = delete;
    AtomicOutput &operator=(const AtomicOutput &) = delete;
    ~AtomicOutput();  // discards what was not committed

    // Opens the stream for path. A target that exists and is not a regular
    // file (a terminal, a pipe, /dev/null) is written directly. A target the
    // user may not write is refused (EACCES), even where the folder would let
    // the temporary file replace it. Returns false with errno set.
    bool open(const std::string &path);

    FILE *stream() const { return stream_; }

    // Flushes and closes the stream, gives the temporary file the target's
    // permissions (or those of a new file) and renames it onto the target.
    // Returns false with errno set; the temporary file is then removed.
    bool commit();

    // Closes the stream and removes the temporary file; the target is left
    // as it was.
    void discard();

  private:
    FILE *stream_ = nullptr;
    std::string target_;     // the file the temporary one replaces (links resolved)
    std::string temporary_;  // empty when writing the target directly
};

}  // namespace mbkit::tool
