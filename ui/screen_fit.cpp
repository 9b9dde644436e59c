/*
 * Keeps rectangles within a screen's usable area: the lookups supply that area, and FitInside
 * takes an empty one, their result without a screen, as no limit.
 */
#include "ui/screen_fit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QRect FitInside(const QRect& outer, const QRect& available) {
    if (available.isEmpty() || available.contains(outer))
        return outer;
    const QSize size = outer.size().boundedTo(available.size());
    // Bounding the size first keeps the upper limit from falling below the lower, which std::clamp
    // requires. A 400-wide rectangle at 1700 on an area 0 to 1920 moves to 1520.
    const int left = std::clamp(outer.left(), available.left(), available.left() + available.width() - size.width());
    const int top = std::clamp(outer.top(), available.top(), available.top() + available.height() - size.height());
    return QRect(QPoint(left, top), size);
}

QRect AvailableScreenAreaAt(const QPoint& point) {
    QScreen* screen = QGuiApplication::screenAt(point);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect AvailableScreenAreaOfTheActiveWindow() {
    if (const QWidget* active = QApplication::activeWindow())
        return active->screen()->availableGeometry();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
