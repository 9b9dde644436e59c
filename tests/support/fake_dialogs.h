#pragma once

// The dialogs and message boxes answered by a test instead of a person, with
// a record of everything they were asked. Installed for its lifetime.

#include "ui/dialogs.h"

#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// What a file dialog held when it was shown.
struct FileRequest {
    bool forSaving = false;
    std::string filter;
    std::string defaultExt;
    TOpenOptions options = 0;
    std::string fileName;    // the name the dialog opened with
    std::string initialDir;  // the folder it opened in
};

struct ErrorBox {
    std::string title;
    std::string text;
};

inline bool operator==(const ErrorBox& a, const ErrorBox& b) { return a.title == b.title && a.text == b.text; }

inline std::ostream& operator<<(std::ostream& out, const ErrorBox& box) {
    return out << "ErrorBox{\"" << box.title << "\", \"" << box.text << "\"}";
}

inline std::ostream& operator<<(std::ostream& out, const FileRequest& request) {
    return out << (request.forSaving ? "save" : "open") << " dialog, filter \"" << request.filter
               << "\", default extension \"" << request.defaultExt << "\", options " << request.options
               << ", name \"" << request.fileName << "\", folder \"" << request.initialDir << "\"";
}

class FakeDialogs : public DialogSeam {
public:
    FakeDialogs() { InstallDialogSeam(this); }
    ~FakeDialogs() override { InstallDialogSeam(nullptr); }
    FakeDialogs(const FakeDialogs&) = delete;
    FakeDialogs& operator=(const FakeDialogs&) = delete;

    std::optional<std::string> ChooseFile(const TOpenDialog& dialog, bool forSaving) override {
        fileRequests.push_back(
            {forSaving, dialog.Filter(), dialog.DefaultExt(), dialog.Options(), dialog.FileName(), dialog.InitialDir()});
        if (fileAnswers.empty())
            return std::nullopt;
        auto answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
    bool ConfirmOverwrite(const std::string& path) override {
        overwriteQuestions.push_back(path);
        return overwriteAnswer;
    }
    std::optional<TColor> ChooseColor(TColor initial) override {
        colourRequests.push_back(initial);
        return colourAnswer;
    }
    void ShowErrorBox(const std::string& title, const std::string& text) override {
        errorBoxes.push_back({title, text});
    }

    // Which of the file dialogs shown were for saving, in order.
    std::vector<bool> FileRequestsForSaving() const {
        std::vector<bool> kinds;
        for (const auto& request : fileRequests)
            kinds.push_back(request.forSaving);
        return kinds;
    }
    std::vector<std::string> ErrorTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : errorBoxes)
            texts.push_back(box.text);
        return texts;
    }
    std::vector<std::string> ErrorTitles() const {
        std::vector<std::string> titles;
        for (const auto& box : errorBoxes)
            titles.push_back(box.title);
        return titles;
    }

    // The answers: file dialogs take theirs in order and are cancelled once
    // the queue is used up; the colour dialog is cancelled unless told.
    std::deque<std::optional<std::string>> fileAnswers;
    bool overwriteAnswer = true;
    std::optional<TColor> colourAnswer;

    std::vector<FileRequest> fileRequests;
    std::vector<std::string> overwriteQuestions;
    std::vector<TColor> colourRequests;
    std::vector<ErrorBox> errorBoxes;
};
