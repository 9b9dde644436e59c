#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

// A window measures itself in logical pixels; its drawing surface has the
// screen's device pixels, `ratio` of them to a logical pixel (1 on a common
// screen, 2 on most HiDPI ones, 1.25 or 1.5 on some). At a ratio of 1 every
// conversion here returns what it is given.

// The surface that covers a client area of `logical` size: every device
// pixel of it, a part-covered one included.
QSize DeviceSize(const QSize& logical, double ratio);

// The device pixel under the logical point (the point's device position,
// rounded down).
QPoint DevicePixelAt(const QPointF& logical, double ratio);

// The logical pixels that cover the device rectangle, and the device pixels
// that cover the logical one.
QRect LogicalCover(const QRect& device, double ratio);
QRect DeviceCover(const QRect& logical, double ratio);
