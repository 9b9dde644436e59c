#pragma once

#include <QObject>

class QTimer;

// Keeps real time from reaching a timer: its Qt timer's expiries are dropped
// while this object lives, so ticks come only when the script asks for them
// and a run gives the same result however fast the machine is.
class FrozenTime : public QObject {
public:
    explicit FrozenTime(const QTimer& timer);
    ~FrozenTime() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QObject* timer_;
};
