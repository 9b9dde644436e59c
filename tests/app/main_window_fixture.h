#pragma once

// A main window and an about box as start-up leaves them (constructor, then
// the create event), shown on the headless platform, with the dialogs
// answered by the test instead of a person.

#include "app/Unit1.h"
#include "app/Unit3.h"
#include "platform/application.h"
#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPoint>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Answers the colour dialog with a preset colour (or a cancel) and records
// what every dialog was asked.
class AnsweringDialogs : public DialogSeam {
public:
    std::optional<TColor> colourAnswer;
    std::vector<TColor> colourRequests;
    std::vector<bool> fileRequests;  // true: for saving
    std::vector<std::string> errorBoxes;

    // Every file dialog is cancelled.
    std::optional<std::string> ChooseFile(const TOpenDialog&, bool forSaving) override {
        fileRequests.push_back(forSaving);
        return std::nullopt;
    }
    bool ConfirmOverwrite(const std::string&) override { return false; }
    std::optional<TColor> ChooseColor(TColor initial) override {
        colourRequests.push_back(initial);
        return colourAnswer;
    }
    void ShowErrorBox(const std::string&, const std::string& text) override { errorBoxes.push_back(text); }
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallDialogSeam(&dialogs);
        application = std::make_unique<TApplication>();
        Application->CreateForm(Form1);
        Application->CreateForm(FormAbout);
        Form1->Show();
        // The repaint that the window colour asked for, as the loop's first
        // round does it.
        QCoreApplication::processEvents();
    }

    void TearDown() override {
        application.reset();
        Form1 = nullptr;
        FormAbout = nullptr;
        InstallDialogSeam(nullptr);
    }

    TForm1& form() { return *Form1; }
    TColor PixelAt(int x, int y) { return Form1->Canvas()->Pixel(x, y); }

    static circle Disc(double x, double y, double r, TColor colour) {
        circle c(x, y, r);
        c.colour = colour;
        c.fill = true;
        return c;
    }
    static circle Ring(double x, double y, double r, TColor colour) {
        circle c(x, y, r);
        c.colour = colour;
        return c;
    }

    AnsweringDialogs dialogs;
    std::unique_ptr<TApplication> application;
};
