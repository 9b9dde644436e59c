#pragma once

#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

// The rectangle moved, and shrunk where it is larger, to lie inside the
// available area; one that lies inside already is returned as it is.
QRect FitInside(const QRect& outer, const QRect& available);

// The part of the screen that windows may take (without panels and docks):
// the screen under the point, else the primary screen's. Empty without one.
QRect AvailableScreenAreaAt(const QPoint& point);
// The same for the screen of the active window (the dialogs open over it).
QRect AvailableScreenAreaOfTheActiveWindow();
