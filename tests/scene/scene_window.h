#pragma once

// A main window created by an application object as start-up creates it,
// with the file dialogs answered by the test, the error boxes recorded and a
// fresh folder for the files a test writes.

#include "app/Unit1.h"
#include "platform/application.h"
#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// A circle in the order of a scene record's lines: radius, x, y, colour, fill,
// path.
inline circle Circle(double radius, double x, double y, TColor colour, bool fill, const std::string& path) {
    circle c(x, y, radius);
    c.colour = colour;
    c.fill = fill;
    c.path = path;
    return c;
}

// What a file dialog held when it was shown.
struct FileRequest {
    bool forSaving = false;
    std::string filter;
    std::string defaultExt;
    TOpenOptions options = 0;
};
std::ostream& operator<<(std::ostream& out, const FileRequest& request);

// Answers the file dialogs from a script (a cancel once the script is used up)
// and records every dialog and error box.
class ScriptedDialogs : public DialogSeam {
public:
    std::deque<std::optional<std::string>> fileAnswers;
    bool overwriteAnswer = true;

    std::vector<FileRequest> fileRequests;
    std::vector<std::string> overwriteQuestions;
    std::vector<std::string> errorTitles;
    std::vector<std::string> errorBoxes;

    std::optional<std::string> ChooseFile(const TOpenDialog& dialog, bool forSaving) override;
    bool ConfirmOverwrite(const std::string& path) override;
    std::optional<TColor> ChooseColor(TColor initial) override;
    void ShowErrorBox(const std::string& title, const std::string& text) override;
};

class SceneWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // "load" and "Save" pressed, the dialog answering with path, or
    // cancelled when there is none.
    void PressLoad(const std::optional<std::string>& path);
    void PressSave(const std::optional<std::string>& path);

    static std::string Fixture(const std::string& name);
    std::string InFolder(const std::string& name) const;
    // The names in the test's folder, sorted.
    std::vector<std::string> FolderEntries() const;

    static std::string ReadBytes(const std::string& path);
    static void WriteBytes(const std::string& path, const std::string& bytes);

    TForm1& form() { return *window; }

    ScriptedDialogs dialogs;
    QTemporaryDir folder;
    std::unique_ptr<TApplication> application;
    TForm1* window = nullptr;  // owned by the application

private:
    char savedSeparator_ = '.';
};
