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

// For the length of a command that holds a running animation for its
// dialogs, the window's repaints show the circles in motion, so the window
// does not go blank behind the dialogs.
class MotionShownWhileHeld {
public:
    MotionShownWhileHeld(bool& shown, bool animating) : shown_(shown), before_(shown) { shown_ = shown_ || animating; }
    ~MotionShownWhileHeld() { shown_ = before_; }
    MotionShownWhileHeld(const MotionShownWhileHeld&) = delete;
    MotionShownWhileHeld& operator=(const MotionShownWhileHeld&) = delete;

private:
    bool& shown_;
    const bool before_;
};
