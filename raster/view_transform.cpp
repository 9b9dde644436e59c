#include "raster/view_transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// 2^63 as a double; every double below it converts exactly.
constexpr double kEdge = 9223372036854775808.0;

std::int64_t HeldInPlane(double edge) {
    if (!(edge > -kEdge))
        return std::numeric_limits<std::int64_t>::min();
    if (edge >= kEdge)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(edge);
}

std::int64_t NearestEdge(double device) { return HeldInPlane(std::floor(device + 0.5)); }
std::int64_t TruncatedEdge(double device) { return HeldInPlane(std::trunc(device)); }

double WithinLimits(double scale) {
    return std::clamp(scale, ViewTransform::kMinScale, ViewTransform::kMaxScale);
}

}  // namespace

DeviceBox ViewTransform::Map(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) const {
    return {NearestEdge(DeviceX(left)), NearestEdge(DeviceY(top)), NearestEdge(DeviceX(right)),
            NearestEdge(DeviceY(bottom))};
}

DeviceBox ViewTransform::CircleBox(double x, double y, double r) const {
    const double cx = DeviceX(x), cy = DeviceY(y), cr = r * scale;
    return {TruncatedEdge(cx - cr), TruncatedEdge(cy - cr), TruncatedEdge(cx + cr), TruncatedEdge(cy + cr)};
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
