#include "app/Unit1.h"

#include "app/drawing_area.h"
#include "app/held_timer.h"
#include "export/png_encoding.h"
#include "export/scene_view.h"
#include "export/still_rendering.h"
#include "export/svg_writing.h"
#include "motion/scene_tick.h"
#include "io/replacing_file.h"
#include "scene/scene_writing.h"
#include "text/conversions.h"
#include "ui/device_pixels.h"
#include "ui/picture_dialogs.h"

#include <QImage>

#include <cctype>
#include <deque>
#include <optional>
#include <string>

namespace {

// The scene rectangle the drawing area shows under the view.
SceneRect ShownRegion(const ViewTransform& view, const DrawingArea& area) {
    return {view.SceneX(0), view.SceneY(0), view.SceneX(area.width), view.SceneY(area.height)};
}

bool NamesAnSvgFile(const std::string& path) {
    const std::string extension = ".svg";
    if (path.size() < extension.size())
        return false;
    for (std::size_t i = 0; i < extension.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - extension.size() + i])) != extension[i])
            return false;
    return true;
}

}  // namespace

// "Export picture...": what the drawing area shows, fitted into the size
// chosen (at first the drawing area's size in the screen's device pixels,
// so that on a HiDPI screen the picture is as sharp as the window), written as the batch tool's
// render writes a still of that rectangle: SVG for a name ending in .svg,
// PNG for any other. The circles stay still while the dialogs are open.
void TForm1::ExportPicture(TObject* /*Sender*/) {
    const HeldTimer held(*Timer1);
    const bool animating = running && held.WasEnabled();
    const DrawingArea area = DrawingAreaOf(*this);
    const QSize shown = DeviceSize(QSize(area.width, area.height), Canvas()->Surface()->devicePixelRatio());
    // A running animation's picture, trails and all, as it stood before the
    // dialogs' repaints.
    const QImage animated = animating ? Canvas()->Surface()->copy(0, 0, shown.width(), shown.height()) : QImage();
    const MotionShownWhileHeld motionShown(repaintShowsMotion, animating);
    const std::optional<PictureSize> size = CurrentPictureDialogSeam().ChoosePictureSize({shown.width(), shown.height()});
    if (!size || !SaveDialog2->Execute())
        return;
    const std::string path = SaveDialog2->FileName();
    const bool svg = NamesAnSvgFile(path);
    // The picture carries the scene as Save writes it.
    const std::string carried = SceneText(scene, DecimalSeparator(), canvas->Pool());
    if (animating && !svg && size->width == shown.width() && size->height == shown.height()) {
        WriteWholeFile(path, EncodePng(animated, carried));
        return;
    }
    // At another size, the circles the running window draws now.
    const std::deque<circle> circles = running ? CirclesInMotion(scene) : scene.circles;
    const ViewFit fit = FitView(ShownRegion(View(), area), size->width, size->height);
    if (svg)
        WriteWholeFile(path, SceneSvg(circles, scene.windowColour, fit, size->width, size->height, carried));
    else
        WriteWholeFile(path, EncodePng(RenderStill(circles, scene.windowColour, fit, size->width, size->height,
                                                   canvas->Pool()),
                                       carried));
}
