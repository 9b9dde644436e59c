#pragma once

class QPoint;
class QWidget;

// A left click at a point of a window's client area, delivered to the widget
// under the point as the window system would deliver a person's click: a
// widget that ignores it passes it on to its parent.
void ClickAt(QWidget* window, const QPoint& clientPosition);
