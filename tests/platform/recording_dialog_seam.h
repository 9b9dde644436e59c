/*
 * Lets a test run code that opens dialogs without any window. While one of these objects lives,
 * its overrides answer from the public answer fields and append what they were given to the lists.
 * A test sets the answers first, runs its code, then reads the lists; unset answers mean an empty
 * optional, or false for overwriting.
 */
#pragma once

#include "platform/dialogs.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct ErrorBox {
    std::string title;
    std::string text;
    bool operator==(const ErrorBox& other) const { return title == other.title && text == other.text; }
};

inline std::ostream& operator<<(std::ostream& out, const ErrorBox& box) {
    return out << "ErrorBox{\"" << box.title << "\", \"" << box.text << "\"}";
}

// Answers every dialog as told and records what was asked; installed for its
// lifetime.
class RecordingDialogSeam : public DialogSeam {
public:
    RecordingDialogSeam() { InstallDialogSeam(this); }
    // Installs null, not the seam that was there before, so the lifetimes of two recorders should
    // not overlap.
    ~RecordingDialogSeam() override { InstallDialogSeam(nullptr); }

    std::optional<std::string> ChooseFile(const TOpenDialog&, bool forSaving) override {
        fileRequests.push_back(forSaving);
        return fileAnswer;
    }
    bool ConfirmOverwrite(const std::string& path) override {
        overwriteQuestions.push_back(path);
        return overwriteAnswer;
    }
    std::optional<TColor> ChooseColor(TColor initial) override {
        colourInitials.push_back(initial);
        return colourAnswer;
    }
    void ShowErrorBox(const std::string& title, const std::string& text) override {
        errorBoxes.push_back({title, text});
    }

    std::optional<std::string> fileAnswer;
    bool overwriteAnswer = false;
    std::optional<TColor> colourAnswer;

    std::vector<bool> fileRequests;  // true: for saving
    std::vector<std::string> overwriteQuestions;
    std::vector<TColor> colourInitials;
    std::vector<ErrorBox> errorBoxes;
};
