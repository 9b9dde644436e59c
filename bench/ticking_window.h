#pragma once

// The benchmarks' ticking scenes: two mirrors that turn the plane by 3
// degrees a tick about a point in the middle of the window, so the circles
// stay in view tick after tick, then the circles drawn; and the window that
// ticks them as the batch tool lets a timer period pass.

#include "app/Unit1.h"
#include "raster/view_transform.h"
#include "scene/scene.h"
#include "tools/frozen_time.h"

#include <QCoreApplication>

#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <random>

// The mirrors pass through the fixed points (504, 189) and (2504, 189), 1.5
// degrees apart.
inline const circle kMirror0(1504, 189, 1000);
inline const circle kMirror1(1504, 215.1859, 1000.3428);

constexpr double kMiddleX = 504;
constexpr double kMiddleY = 189;

enum class Spread {
    // Radius 1 to 60 within 180 pixels of the window's middle.
    Middle,
    // Radius 2 to 7 anywhere over the window.
    Window,
};

// A circle scaled by `zoom` about (x, y).
inline circle ScaledAbout(circle c, double zoom, double x, double y) {
    c.centre = {(c.centre.x - x) * zoom + x, (c.centre.y - y) * zoom + y};
    c.radius *= zoom;
    return c;
}

// The mirrors, then `count` circles in random colours, every fourth filled;
// in path mode each with a word of its own.
inline Scene TickedScene(std::size_t count, Spread spread, bool pathMode = false) {
    Scene scene = StartingScene();
    scene.circles.push_back(kMirror0);
    scene.circles.push_back(kMirror1);
    std::mt19937 random(20240601);
    std::uniform_real_distribution<double> unit(0, 1);
    for (std::size_t i = 0; i < count; ++i) {
        circle c;
        if (spread == Spread::Middle) {
            const double a = 6.283185307179586 * unit(random);
            const double d = 180 * std::sqrt(unit(random));
            c = circle(kMiddleX + d * std::cos(a), kMiddleY + d * std::sin(a), 1 + 59 * unit(random));
        } else {
            c = circle(2 * kMiddleX * unit(random), 2 * kMiddleY * unit(random), 2 + 5 * unit(random));
        }
        c.colour = static_cast<Colour>(random() & 0xFFFFFF);
        c.fill = i % 4 == 0;
        if (pathMode)
            c.path = i % 2 == 0 ? "0101" : "1010";
        scene.circles.push_back(c);
    }
    scene.pathTotal = pathMode ? 7 : 0;
    return scene;
}

// Posted events handled, the window's paint among them.
inline void ShowOnScreen() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A window showing `scene` (through `view`, when given) with "go" pressed:
// the movers copied from the list, the timer on, and the window cleared at
// each tick. Ticks come only from Tick, not from the timer's own period.
class TickingWindow {
public:
    explicit TickingWindow(Scene scene, std::optional<ViewTransform> view = std::nullopt)
        : window_(std::make_unique<TForm1>(nullptr)), frozen_(window_->Timer1->QtTimer()) {
        window_->DoCreate();
        window_->scene = std::move(scene);
        if (view)
            window_->SetView(*view);
        window_->Show();
        ShowOnScreen();
        window_->ToolButton1->Click();
        ShowOnScreen();
    }

    // The timer's tick (the handler, the recorded drawing finished at its
    // end), then the paint that puts the surface on the screen.
    void Tick() {
        window_->Timer1->DeliverTick();
        ShowOnScreen();
    }
    // The tick alone: the drawing finished on the surface, not put on the
    // screen (the paint's share of Tick, measured beside it).
    void TickUnpainted() {
        window_->Timer1->DeliverTick();
        window_->Canvas()->Surface();
    }

    TForm1& Window() { return *window_; }
    const std::deque<circle>& Circles() const { return window_->scene.circles; }
    QImage& Surface() { return *window_->Canvas()->Surface(); }

private:
    std::unique_ptr<TForm1> window_;
    FrozenTime frozen_;
};
