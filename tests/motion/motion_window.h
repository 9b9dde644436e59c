#pragma once

// The main window as the application builds it, with the dialogs answered by
// a recorder, and helpers to lay out scenes in code.

#include "app/Unit1.h"
#include "platform/application.h"
#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Answers every dialog with "cancel" and keeps the texts of the error boxes.
class RecordingDialogs : public DialogSeam {
public:
    std::optional<std::string> ChooseFile(const TOpenDialog&, bool) override { return std::nullopt; }
    bool ConfirmOverwrite(const std::string&) override { return false; }
    std::optional<TColor> ChooseColor(TColor) override { return std::nullopt; }
    void ShowErrorBox(const std::string&, const std::string& text) override { errors.push_back(text); }

    std::vector<std::string> errors;
};

inline circle Circle(double x, double y, double radius, const std::string& path = "", TColor colour = clBlack,
                     bool fill = false) {
    circle c(x, y, radius);
    c.path = path;
    c.colour = colour;
    c.fill = fill;
    return c;
}

inline bool IsFinite(const circle& c) {
    return std::isfinite(c.centre.x) && std::isfinite(c.centre.y) && std::isfinite(c.radius);
}

// The main window created as the program creates it; handlers run through the
// controls, so errors reach the (recording) error box.
class MotionWindow : public ::testing::Test {
protected:
    void SetUp() override {
        InstallDialogSeam(&dialogs);
        application = std::make_unique<TApplication>();
        application->Initialize();
        application->CreateForm(Form1);
        window = Form1;
        // Shows the background, as the first repaint of a new window does.
        window->Refresh();
    }

    void TearDown() override {
        application.reset();
        Form1 = nullptr;
        InstallDialogSeam(nullptr);
    }

    void SetScene(const std::deque<circle>& scene) { window->circles = scene; }
    TColor PixelAt(double x, double y) const { return window->Canvas()->Pixel(int(x), int(y)); }
    TColor Background() const { return window->Color(); }

    RecordingDialogs dialogs;
    std::unique_ptr<TApplication> application;
    TForm1* window = nullptr;
};
