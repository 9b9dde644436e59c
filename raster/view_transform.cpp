#include "raster/view_transform.h"

#include "raster/ellipse_raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// 2^63 as a double; every double below it converts exactly.
constexpr double kEdge = 9223372036854775808.0;

template <typename Real>
std::int64_t HeldInPlane(Real edge) {
    if (!(edge > -Real(kEdge)))
        return std::numeric_limits<std::int64_t>::min();
    if (edge >= Real(kEdge))
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(edge);
}

std::int64_t NearestEdge(double device) { return HeldInPlane(std::floor(device + 0.5)); }

std::int64_t TruncatedEdge(long double device) { return HeldInPlane(std::trunc(device)); }

double WithinLimits(double scale) {
    return std::clamp(scale, ViewTransform::kMinScale, ViewTransform::kMaxScale);
}

}  // namespace

DeviceBox ViewTransform::Map(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) const {
    return {NearestEdge(DeviceX(left)), NearestEdge(DeviceY(top)), NearestEdge(DeviceX(right)),
            NearestEdge(DeviceY(bottom))};
}

DeviceBox ViewTransform::WideCircleBox(double x, double y, double r) const {
    // A double is a whole pixel apart from the next one at 2^53: sides that
    // far out are worked out with a 64-bit mantissa, which keeps them within
    // a fraction of a pixel up to 2^62.
    const long double s = scale;
    const long double cx = x * s + offsetX, cy = y * s + offsetY, cr = r * s;
    return {TruncatedEdge(cx - cr), TruncatedEdge(cy - cr), TruncatedEdge(cx + cr), TruncatedEdge(cy + cr)};
}

DeviceBox ViewTransform::ReachableCircleBox(const DeviceBox& box, double x, double y, double r, int width,
                                            int height) const {
    if (WithinWideReach(box.left, box.top, box.right, box.bottom))
        return box;
    const long double s = scale;
    const long double cx = x * s + offsetX, cy = y * s + offsetY, cr = std::fabs(r * s);
    const long double middleX = width / 2.0L, middleY = height / 2.0L;
    // Every surface pixel lies within `reach` of the middle.
    const long double reach = std::hypot(middleX, middleY) + 1;
    const long double dx = middleX - cx, dy = middleY - cy, distance = std::hypot(dx, dy);
    // What the 64-bit mantissas may be off by, and then some.
    const long double slack = (cr + distance) * 0x1p-58L + 2;
    if (!std::isfinite(distance) || !std::isfinite(cr) || distance - reach > cr + slack)
        return box;  // the surface lies outside
    constexpr long double kStandIn = 0x1p60L;
    const auto boxAbout = [&](long double centreX, long double centreY) {
        return DeviceBox{TruncatedEdge(centreX - kStandIn), TruncatedEdge(centreY - kStandIn),
                         TruncatedEdge(centreX + kStandIn), TruncatedEdge(centreY + kStandIn)};
    };
    if (distance + reach < cr - slack)
        return boxAbout(middleX, middleY);  // the surface lies inside
    // Off the surface's middle towards the nearest point of the circle, which
    // the stand-in shares, as it shares the tangent there.
    const long double ux = dx / distance, uy = dy / distance;
    return boxAbout(cx + (cr - kStandIn) * ux, cy + (cr - kStandIn) * uy);
}

ViewTransform ZoomedAbout(const ViewTransform& view, double factor, double x, double y) {
    const double sceneX = view.SceneX(x);
    const double sceneY = view.SceneY(y);
    ViewTransform zoomed;
    zoomed.scale = WithinLimits(view.scale * factor);
    zoomed.offsetX = x - sceneX * zoomed.scale;
    zoomed.offsetY = y - sceneY * zoomed.scale;
    return zoomed;
}

ViewTransform Panned(const ViewTransform& view, double dx, double dy) {
    ViewTransform panned = view;
    panned.offsetX += dx;
    panned.offsetY += dy;
    return panned;
}

ViewTransform FitBox(const ViewTransform& view, double left, double top, double right, double bottom, int width,
                     int height, double margin) {
    const double boxWidth = std::fabs(right - left);
    const double boxHeight = std::fabs(bottom - top);
    const double roomX = std::max(1.0, width - 2 * margin);
    const double roomY = std::max(1.0, height - 2 * margin);
    double scale = view.scale;
    if (boxWidth > 0 && boxHeight > 0)
        scale = std::min(roomX / boxWidth, roomY / boxHeight);
    else if (boxWidth > 0)
        scale = roomX / boxWidth;
    else if (boxHeight > 0)
        scale = roomY / boxHeight;
    ViewTransform fitted;
    fitted.scale = WithinLimits(scale);
    fitted.offsetX = width / 2.0 - (left + right) / 2 * fitted.scale;
    fitted.offsetY = height / 2.0 - (top + bottom) / 2 * fitted.scale;
    return fitted;
}

ViewTransform OnDevicePixels(const ViewTransform& view, double ratio) {
    ViewTransform device;
    device.scale = view.scale * ratio;
    device.offsetX = view.offsetX * ratio;
    device.offsetY = view.offsetY * ratio;
    return device;
}
