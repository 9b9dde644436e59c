#include "export/scene_view.h"

#include <algorithm>

bool operator==(const SceneRect& a, const SceneRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::ostream& operator<<(std::ostream& out, const SceneRect& rect) {
    return out << "(" << rect.left << ", " << rect.top << ")-(" << rect.right << ", " << rect.bottom << ")";
}

ViewFit FitView(const SceneRect& region, int width, int height) {
    ViewFit fit;
    fit.region = region;
    const double regionWidth = region.right - region.left;
    const double regionHeight = region.bottom - region.top;
    fit.scale = std::min(width / regionWidth, height / regionHeight);
    // The region at the picture's own size gives a scale of exactly 1 and no
    // margins, so such a picture is the window's pixel for pixel.
    fit.marginX = (width - regionWidth * fit.scale) / 2;
    fit.marginY = (height - regionHeight * fit.scale) / 2;
    return fit;
}

ViewTransform ViewTransformOf(const ViewFit& fit) {
    ViewTransform view;
    view.scale = fit.scale;
    view.offsetX = fit.marginX - fit.region.left * fit.scale;
    view.offsetY = fit.marginY - fit.region.top * fit.scale;
    return view;
}
