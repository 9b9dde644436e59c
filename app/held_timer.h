#pragma once

#include "ui/timer.h"

// Holds a timer for the length of a command: no tick comes while this lives,
// and afterwards the timer is enabled again if it was, whatever the command
// did or raised.
class HeldTimer {
public:
    explicit HeldTimer(TTimer& timer) : timer_(timer), wasEnabled_(timer.Enabled()) { timer_.SetEnabled(false); }
    ~HeldTimer() { timer_.SetEnabled(wasEnabled_); }
    HeldTimer(const HeldTimer&) = delete;
    HeldTimer& operator=(const HeldTimer&) = delete;

    bool WasEnabled() const { return wasEnabled_; }

private:
    TTimer& timer_;
    const bool wasEnabled_;
};
