#pragma once

#include <cstdint>
#include <ostream>

// A box of ellipse sides anywhere in the 64-bit plane.
struct DeviceBox {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    friend bool operator==(const DeviceBox& a, const DeviceBox& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend std::ostream& operator<<(std::ostream& out, const DeviceBox& b) {
        return out << "DeviceBox(" << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << ")";
    }
};

// How the window shows the plane: device x = scene x * scale + offsetX, and
// so for y. It belongs to the window, not to the scene: a load or a save
// leaves it alone. At actual size (scale 1, no offset) it is the identity,
// and the canvas then draws as if there were no view at all.
struct ViewTransform {
    // The scales a zoom may reach: far enough in to see a point converge,
    // far enough out to see a whole huge pattern, and every box of the
    // window's circles still within the wide rasterizer's reach near them.
    static constexpr double kMinScale = 1e-6;
    static constexpr double kMaxScale = 1e12;
    // What one notch of a mouse wheel zooms by.
    static constexpr double kNotch = 1.25;

    double scale = 1;
    double offsetX = 0;
    double offsetY = 0;

    bool IsActualSize() const { return scale == 1 && offsetX == 0 && offsetY == 0; }

    double DeviceX(double sceneX) const { return sceneX * scale + offsetX; }
    double DeviceY(double sceneY) const { return sceneY * scale + offsetY; }
    double SceneX(double deviceX) const { return (deviceX - offsetX) / scale; }
    double SceneY(double deviceY) const { return (deviceY - offsetY) / scale; }

    // The box's sides mapped to the device and rounded to the nearest pixel
    // edge; a side beyond the 64-bit plane is held at its edge.
    DeviceBox Map(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) const;

    // The box of the circle of centre (x, y) and radius r in scene pixels,
    // scaled before its sides are truncated toward zero: the arc stays
    // within a pixel of the true one however deep the zoom. Boxes beyond
    // 32-bit sides are mapped in wider arithmetic. A side beyond the 64-bit
    // plane is held at its edge. The window and the stills of the scene at
    // another scale both map circles so.
    DeviceBox CircleBox(double x, double y, double r) const;
    // CircleBox in wider arithmetic, for a box beyond 32-bit sides.
    DeviceBox WideCircleBox(double x, double y, double r) const;

    // CircleBox for a circle drawn on a surface of width by height pixels,
    // which never goes beyond the wide rasterizer's reach (sides within
    // +-2^62, at most 2^62 pixels across) where the circle shows: a box
    // beyond it becomes one that shows the same on the surface. When the
    // surface lies inside the circle, that is a disc round the whole
    // surface; when the circle's edge crosses the surface, the circle of
    // radius 2^60 touching it at its point nearest the surface's middle,
    // which over the surface lies within a pixel of it but for the rounding
    // of a 64-bit mantissa (a pixel at 2^63); when the surface lies outside,
    // the box is left as it is, and draws nothing.
    DeviceBox SurfaceCircleBox(double x, double y, double r, int width, int height) const;
    // Its part for a box beyond 32-bit sides.
    DeviceBox ReachableCircleBox(const DeviceBox& box, double x, double y, double r, int width, int height) const;

    friend bool operator==(const ViewTransform& a, const ViewTransform& b) {
        return a.scale == b.scale && a.offsetX == b.offsetX && a.offsetY == b.offsetY;
    }
    friend std::ostream& operator<<(std::ostream& out, const ViewTransform& v) {
        return out << "ViewTransform(scale " << v.scale << ", offset " << v.offsetX << ", " << v.offsetY << ")";
    }
};

// Inline: a tick under a view maps every circle it draws.
inline DeviceBox ViewTransform::CircleBox(double x, double y, double r) const {
    const double cx = DeviceX(x), cy = DeviceY(y), cr = r * scale;
    const double left = cx - cr, top = cy - cr, right = cx + cr, bottom = cy + cr;
    // Whether the side truncates to a 32-bit number (not so for NaN).
    const auto narrow = [](double side) { return side > -2147483649.0 && side < 2147483648.0; };
    if (narrow(left) && narrow(top) && narrow(right) && narrow(bottom))
        return {static_cast<std::int64_t>(left), static_cast<std::int64_t>(top), static_cast<std::int64_t>(right),
                static_cast<std::int64_t>(bottom)};
    return WideCircleBox(x, y, r);
}

inline DeviceBox ViewTransform::SurfaceCircleBox(double x, double y, double r, int width, int height) const {
    const DeviceBox box = CircleBox(x, y, r);
    const auto narrow = [](std::int64_t side) { return side >= -2147483648LL && side <= 2147483647LL; };
    if (narrow(box.left) && narrow(box.top) && narrow(box.right) && narrow(box.bottom))
        return box;
    return ReachableCircleBox(box, x, y, r, width, height);
}

// The view zoomed by `factor` about the device point (x, y), which shows the
// same scene point before and after. The scale stays within the limits: a
// zoom past one stops at it.
ViewTransform ZoomedAbout(const ViewTransform& view, double factor, double x, double y);

// The view moved by (dx, dy) device pixels.
ViewTransform Panned(const ViewTransform& view, double dx, double dy);

// The view showing the scene rectangle (left, top)-(right, bottom) whole in
// a window of width by height device pixels, `margin` pixels left free on
// every side, centred. A rectangle without width or height is shown at the
// scale of its other side, or kept at `view`'s scale when it is a point.
ViewTransform FitBox(const ViewTransform& view, double left, double top, double right, double bottom, int width,
                     int height, double margin);

// The view of the same picture on a surface of `ratio` device pixels to a
// logical pixel: a HiDPI window shows the plane at `view` in logical pixels
// and draws it at this one. A ratio of 1 gives `view` itself.
ViewTransform OnDevicePixels(const ViewTransform& view, double ratio);
