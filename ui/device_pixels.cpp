/*
 * Converts between logical and device pixels, rounding sizes and rectangles outward so
 * part-covered pixels count, and points down.
 */
#include "ui/device_pixels.h"

#include <cmath>

namespace {

// What a product of a whole number and a ratio such as 1.1 may be off by in
// doubles: 10 * 1.1 is 11.000000000000002, which covers 11 device pixels, not 12.
constexpr double kSlack = 1e-9;

// The cast alone would round negative values toward zero; floor takes -0.5 to -1.
int Down(double value) { return static_cast<int>(std::floor(value + kSlack)); }
int Up(double value) { return static_cast<int>(std::ceil(value - kSlack)); }

}  // namespace

QSize DeviceSize(const QSize& logical, double ratio) {
    return {Up(logical.width() * ratio), Up(logical.height() * ratio)};
}

QPoint DevicePixelAt(const QPointF& logical, double ratio) {
    return {Down(logical.x() * ratio), Down(logical.y() * ratio)};
}

QRect LogicalCover(const QRect& device, double ratio) {
    // Outward rounding could give an empty rectangle a pixel: x 1, width 0 at ratio 1.5 would span
    // 0 to 1.
    if (device.isEmpty())
        return {};
    const int left = Down(device.left() / ratio);
    const int top = Down(device.top() / ratio);
    // right() is the last pixel inside, so the edge is one further: device 1..3 at 1.5 ends at 4 /
    // 1.5, rounded up to 3, making logical 0..2.
    const int right = Up((device.right() + 1) / ratio);
    const int bottom = Up((device.bottom() + 1) / ratio);
    return {QPoint(left, top), QPoint(right - 1, bottom - 1)};
}

QRect DeviceCover(const QRect& logical, double ratio) {
    if (logical.isEmpty())
        return {};
    const int left = Down(logical.left() * ratio);
    const int top = Down(logical.top() * ratio);
    // Neighbours can overlap: at 1.5, logical pixels 0 and 1 cover device 0..1 and 1..2.
    const int right = Up((logical.right() + 1) * ratio);
    const int bottom = Up((logical.bottom() + 1) * ratio);
    return {QPoint(left, top), QPoint(right - 1, bottom - 1)};
}
