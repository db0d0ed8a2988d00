/*
 * Draws a one-line progress bar that overwrites itself on standard error. Each update turns the
 * byte count into thousandths and redraws only if that figure changed and enough time has passed;
 * destruction erases the line. The last drawn figure is also the state: 1001, outside the range 0
 * to 1000, means that nothing is on screen.
 */
#include "progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace mbkit::tool {

namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

int terminal_width() {
    winsize ws{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col >= 40) return ws.ws_col;
    return 80;
}

double mebibytes(uint64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

// An active bar has a total above the threshold, so update never divides by zero.
ProgressBar::ProgressBar(uint64_t total)
    : active_(total > kProgressThreshold && isatty(STDERR_FILENO) == 1), total_(total) {}

ProgressBar::~ProgressBar() {
    clear();
}

void ProgressBar::update(uint64_t done) {
    if (!active_) return;
    auto permille = static_cast<unsigned>(std::min<uint64_t>(done, total_) * 1000 / total_);
    if (permille == shown_permille_) return;
    auto now = std::chrono::steady_clock::now();
    // The final 1000 skips the wait, so the full bar is drawn. A skipped step leaves
    // shown_permille_ alone, and a later call can still draw it.
    if (permille != 1000 && now - last_draw_ < kRedrawInterval) return;
    last_draw_ = now;
    shown_permille_ = permille;
    draw(done);
}

void ProgressBar::draw(uint64_t done) {
    char figures[64];
    std::snprintf(figures, sizeof figures, " %3u%% %7.1f/%.1f MiB", shown_permille_ / 10,
                  mebibytes(std::min(done, total_)), mebibytes(total_));
    // One column stays free so that the line does not wrap, which would defeat the carriage
    // return.
    int width = terminal_width() - 1;
    std::string label = label_.substr(0, static_cast<std::size_t>(std::max(0, width / 3)));
    // The 3 covers " [" and "]". With 80 columns, a 5-character label and 22 characters of
    // figures, 79 - 5 - 22 - 3 leaves 49 cells; at 250 thousandths 12 are filled.
    int bar = width - static_cast<int>(label.size()) - static_cast<int>(std::strlen(figures)) - 3;
    std::string line = label + " [";
    if (bar > 0) {
        int filled = static_cast<int>(static_cast<uint64_t>(bar) * shown_permille_ / 1000);
        line.append(static_cast<std::size_t>(filled), '#');
        line.append(static_cast<std::size_t>(bar - filled), '.');
    }
    line += "]";
    line += figures;
    std::fprintf(stderr, "\r%s", line.c_str());
    std::fflush(stderr);
}

void ProgressBar::clear() {
    if (!active_ || shown_permille_ == 1001) return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    shown_permille_ = 1001;
}

}  // namespace mbkit::tool
