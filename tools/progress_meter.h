#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>

// "frame K of N, F frames/s" on one line of a terminal, redrawn at most ten
// times a second; nothing at all when the stream is not a terminal.
class ProgressMeter {
public:
    ProgressMeter(std::uint64_t total, std::ostream& out, bool shown);

    void Done(std::uint64_t frames);
    // Ends the line.
    void Finish();

private:
    void Show(std::uint64_t frames);

    std::uint64_t total_;
    std::ostream& out_;
    bool shown_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastShown_;
    std::uint64_t frames_ = 0;
};

// Whether standard error is a terminal.
bool StandardErrorIsTerminal();
