#pragma once

#include <cstdint>

// One period of a timer, counted down in chunks that a Qt timer can wait
// (at most INT_MAX milliseconds each).
class TimerCountdown {
public:
    explicit TimerCountdown(std::uint64_t periodMs = 0) : period_(periodMs), remaining_(periodMs) {}

    // The wait before the next step.
    int NextChunk() const;
    // A chunk has been waited; true when the period is over (the countdown
    // then starts the next period).
    bool Elapse(int chunkMs);

private:
    std::uint64_t period_;
    std::uint64_t remaining_;
};
