// A progress bar on standard error for long conversions: drawn only when
// standard error is a terminal and the work is large.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace mbkit::tool {

// Inputs larger than this show a progress bar.
constexpr uint64_t kProgressThreshold = uint64_t{8} << 20;

class ProgressBar {
  public:
    // total: the bytes of work; 0 when unknown (no bar).
    explicit ProgressBar(uint64_t total);
    ProgressBar(const ProgressBar &) = delete;
    ProgressBar &operator=(const ProgressBar &) = delete;
    ~ProgressBar();  // clears the bar

    bool active() const { return active_; }

    // The name shown in front of the bar (the file being read).
    void set_label(const std::string &label) { label_ = label; }

    // done: the bytes of work finished so far, over all inputs.
    void update(uint64_t done);

  private:
    void draw(uint64_t done);
    void clear();

    bool active_;
    uint64_t total_;
    unsigned shown_permille_ = 1001;  // nothing drawn yet
    std::chrono::steady_clock::time_point last_draw_{};
    std::string label_;
};

}  // namespace mbkit::tool
