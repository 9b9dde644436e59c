#include "tools/frozen_time.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

FrozenTime::FrozenTime(const QTimer& timer) : timer_(&timer) {
    // An application-wide filter sees the timer's events without touching it.
    QCoreApplication::instance()->installEventFilter(this);
}

FrozenTime::~FrozenTime() { QCoreApplication::instance()->removeEventFilter(this); }

bool FrozenTime::eventFilter(QObject* watched, QEvent* event) {
    return watched == timer_ && event->type() == QEvent::Timer;
}
