#pragma once

// The main window and the about box as start-up leaves them (constructor,
// then the create event), shown on the headless platform and painted once,
// with the dialogs answered by the test instead of a person.

#include "app/Unit1.h"
#include "app/Unit3.h"
#include "ui/application.h"
#include "support/fake_dialogs.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

// The scene's window colour, shown by the window as a load leaves it.
inline void SetSceneColour(TForm1& form, Colour colour) {
    form.scene.windowColour = colour;
    form.SetColor(colour);
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TForm1& form() { return *window; }
    void SetScene(const std::deque<circle>& scene) { window->scene.circles = scene; }
    Colour PixelAt(double x, double y) const { return window->Canvas()->Pixel(int(x), int(y)); }
    Colour Background() const { return window->Color(); }

    FakeDialogs dialogs;
    std::unique_ptr<TApplication> application;
    TForm1* window = nullptr;  // owned by the application
};
