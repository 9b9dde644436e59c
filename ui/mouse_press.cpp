/*
 * Makes a left click out of two synthetic events, sent directly to the child under the point, or
 * to the window where there is none.
 */
#include "ui/mouse_press.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {

void SendMouse(QWidget* target, QEvent::Type type, const QPoint& local, const QPoint& global,
               Qt::MouseButtons buttonsHeld) {
    QMouseEvent event(type, local, global, Qt::LeftButton, buttonsHeld, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

}  // namespace

void ClickAt(QWidget* window, const QPoint& clientPosition) {
    QWidget* child = window->childAt(clientPosition);
    QWidget* target = child ? child : window;
    const QPoint local = target->mapFrom(window, clientPosition);
    const QPoint global = window->mapToGlobal(clientPosition);
    SendMouse(target, QEvent::MouseButtonPress, local, global, Qt::LeftButton);
    // The held buttons describe the state after the event, so the release reports none.
    SendMouse(target, QEvent::MouseButtonRelease, local, global, Qt::NoButton);
}
