#pragma once

#include "ui/component.h"

#include <cstdint>
#include <memory>

class QTimer;

// A message-loop timer. Disabling then enabling restarts the period; a new
// interval restarts an enabled timer, the same interval changes nothing; an
// interval of 0 delivers no tick; it never fires more often than every 10 ms
// while Interval() keeps the value set. A new timer is enabled with an
// interval of 1000 ms.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const;
    void SetEnabled(bool enabled);
    std::uint32_t Interval() const;
    void SetInterval(std::uint32_t milliseconds);
    void SetOnTimer(TNotifyEvent handler);

    // Delivers one tick now, as the message loop would (an exception goes to
    // the error box), if the timer is enabled and its interval is not 0.
    // Returns whether a tick was delivered. For tools and tests.
    bool DeliverTick();

    // The Qt timer that waits the period, for tests of its state.
    const QTimer& QtTimer() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
