/*
 * Splits a 64-bit period into waits that fit an int, reloading it when none remains.
 */
#include "ui/timer_countdown.h"

#include <algorithm>
#include <climits>

int TimerCountdown::NextChunk() const {
    return static_cast<int>(std::min<std::uint64_t>(remaining_, INT_MAX));
}

bool TimerCountdown::Elapse(int chunkMs) {
    const auto waited = static_cast<std::uint64_t>(std::max(chunkMs, 0));
    if (waited < remaining_) {
        remaining_ -= waited;
        return false;
    }
    // Waiting beyond the period is dropped, not carried over.
    remaining_ = period_;
    return true;
}
