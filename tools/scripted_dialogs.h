#pragma once

#include "ui/dialogs.h"

#include <optional>
#include <ostream>
#include <string>

// Answers the window's dialogs from the script instead of a person: the next
// file dialog with the path given (or a cancel), every replace question with
// yes, the next colour dialog with the colour given (or a cancel). Error
// boxes become one line "error: TEXT" on the error stream.
class ScriptedDialogs : public DialogSeam {
public:
    explicit ScriptedDialogs(std::ostream& errors) : errors_(errors) {}

    // The answer for the next file dialog; nothing cancels it.
    void AnswerNextFileDialog(std::optional<std::string> path) { filePath_ = std::move(path); }
    // The answer for the next colour dialog; nothing cancels it.
    void AnswerNextColourDialog(std::optional<Colour> colour) { colour_ = colour; }

    std::optional<std::string> ChooseFile(const TOpenDialog& dialog, bool forSaving) override;
    bool ConfirmOverwrite(const std::string& path) override;
    std::optional<Colour> ChooseColor(Colour initial) override;
    void ShowErrorBox(const std::string& title, const std::string& text, const std::string& where) override;
    // A script saves when it means to: edits not saved are let go.
    UnsavedAnswer AskToSaveChanges(const std::string& sceneName) override;

private:
    std::ostream& errors_;
    // An answer serves one dialog; a dialog that nobody answered is cancelled.
    std::optional<std::string> filePath_;
    std::optional<Colour> colour_;
};
