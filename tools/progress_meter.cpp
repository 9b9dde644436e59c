/*
 * Redraws a progress line in place, with the rate averaged since construction. Done throttles the
 * drawing but records each count, so that Finish can draw the last one.
 */
#include "tools/progress_meter.h"

#include <unistd.h>

#include <cstdio>

ProgressMeter::ProgressMeter(std::uint64_t total, std::ostream& out, bool shown)
    : total_(total), out_(out), shown_(shown), start_(std::chrono::steady_clock::now()), lastShown_(start_) {}

void ProgressMeter::Done(std::uint64_t frames) {
    frames_ = frames;
    if (!shown_)
        return;
    const auto now = std::chrono::steady_clock::now();
    // The clock starts at construction, so even the first frame waits out the interval; the final
    // frame gets past it.
    if (now - lastShown_ < std::chrono::milliseconds(100) && frames < total_)
        return;
    lastShown_ = now;
    Show(frames);
}

void ProgressMeter::Finish() {
    if (!shown_)
        return;
    Show(frames_);
    out_ << "\n" << std::flush;
}

void ProgressMeter::Show(std::uint64_t frames) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const double rate = seconds > 0 ? frames / seconds : 0;
    char text[96];
    // The carriage return puts the cursor back at the line's start, so each text overwrites the
    // one before.
    std::snprintf(text, sizeof text, "\rframe %llu of %llu, %.1f frames/s", static_cast<unsigned long long>(frames),
                  static_cast<unsigned long long>(total_), rate);
    out_ << text << std::flush;
}

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }
