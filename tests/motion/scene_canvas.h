#pragma once

// A scene and a canvas on a picture of the window's drawing area, for the
// passes of motion/ without a window: what a pass leaves in the scene and
// draws, and the error it raises, as the window's error box would show it.

#include "support/mover_scene.h"

#include "motion/brush_growth.h"
#include "motion/mover_tick.h"
#include "motion/path_pass.h"
#include "motion/scene_tick.h"
#include "raster/canvas.h"
#include "scene/scene.h"
#include "text/exceptions.h"
#include "threads/worker_pool.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>

class SceneCanvasTest : public ::testing::Test {
protected:
    SceneCanvasTest() : image_(1008, 349, QImage::Format_RGB32), canvas(&image_, WorkerPool::Shared()) {
        canvas.FillSurface(kWhite);
        scene = StartingScene();
    }

    void SetScene(const std::deque<circle>& circles) { scene.circles = circles; }
    Colour PixelAt(double x, double y) { return canvas.Pixel(int(x), int(y)); }
    static Colour Background() { return kWhite; }

    // Runs a pass; the text its error would show in the error box (with the
    // full stop), or an empty text.
    template <class Pass>
    static std::string ErrorOf(const Pass& pass) {
        try {
            pass();
        } catch (const Exception& error) {
            return error.Message() + ".";
        }
        return "";
    }

    Scene scene;

private:
    QImage image_;

protected:
    Canvas canvas;
};
