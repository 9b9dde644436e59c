/*
 * Waits out a 32-bit millisecond period on a QTimer, whose interval is an int, and calls the
 * handler at its end. A changed setting goes through Restart, which loads a new countdown; each
 * timeout then reaches ChunkWaited, which advances that countdown and ticks when it is due.
 */
#include "ui/timer.h"

#include "ui/application.h"
#include "ui/timer_countdown.h"

#include <QTimer>

#include <algorithm>

namespace {

// Classic Windows timers never tick faster than this.
constexpr std::uint32_t kShortestPeriodMs = 10;

}  // namespace

struct TTimer::Impl {
    explicit Impl(TTimer* timer) : self(timer) {
        qtimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&qtimer, &QTimer::timeout, [this] { ChunkWaited(); });
    }

    // Starts a fresh period, or stops when no tick is due.
    void Restart() {
        qtimer.stop();
        if (!enabled || interval == 0)
            return;
        // The minimum applies to the countdown alone: an interval of 3 waits 10 ms but still reads
        // back as 3.
        countdown = TimerCountdown(std::max(interval, kShortestPeriodMs));
        qtimer.start(countdown.NextChunk());
    }

    void ChunkWaited() {
        // An interval of 3000000000 takes two waits, 2147483647 and then 852516353; only the
        // second is due.
        const bool due = countdown.Elapse(qtimer.interval());
        // Setting the interval of a running QTimer restarts it, so this is done only when the
        // length changes.
        if (qtimer.interval() != countdown.NextChunk())
            qtimer.setInterval(countdown.NextChunk());
        // The next wait is set before the handler runs, so a handler that disables the timer or
        // changes its interval has the last word.
        if (due)
            Tick();
    }

    void Tick() {
        if (onTimer)
            Application->HandleEvent([this] { onTimer(self); });
    }

    TTimer* self;
    QTimer qtimer;
    TimerCountdown countdown;
    bool enabled = true;
    std::uint32_t interval = 1000;
    TNotifyEvent onTimer;
};

TTimer::TTimer(TComponent* owner) : TComponent(owner), impl_(std::make_unique<Impl>(this)) { impl_->Restart(); }

TTimer::~TTimer() = default;

bool TTimer::Enabled() const { return impl_->enabled; }

void TTimer::SetEnabled(bool enabled) {
    if (enabled == impl_->enabled)
        return;
    impl_->enabled = enabled;
    impl_->Restart();
}

std::uint32_t TTimer::Interval() const { return impl_->interval; }

void TTimer::SetInterval(std::uint32_t milliseconds) {
    if (milliseconds == impl_->interval)
        return;
    impl_->interval = milliseconds;
    impl_->Restart();
}

void TTimer::SetOnTimer(TNotifyEvent handler) { impl_->onTimer = std::move(handler); }

bool TTimer::DeliverTick() {
    if (!impl_->enabled || impl_->interval == 0)
        return false;
    // The countdown is not touched, so the running period keeps its own end.
    impl_->Tick();
    return true;
}

const QTimer& TTimer::QtTimer() const { return impl_->qtimer; }
