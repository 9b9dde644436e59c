#pragma once

// The dialogs and message boxes answered by a test instead of a person, with
// a record of everything they were asked. Installed for its lifetime.

#include "ui/dialogs.h"
#include "ui/picture_dialogs.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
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
    ErrorBox(std::string title_, std::string text_, std::string where_ = "")
        : title(std::move(title_)), text(std::move(text_)), where(std::move(where_)) {}
    std::string title;
    std::string text;
    std::string where;
};

inline bool operator==(const ErrorBox& a, const ErrorBox& b) { return a.title == b.title && a.text == b.text && a.where == b.where; }

inline std::ostream& operator<<(std::ostream& out, const ErrorBox& box) {
    return out << "ErrorBox{\"" << box.title << "\", \"" << box.text << "\"}";
}

inline std::ostream& operator<<(std::ostream& out, const FileRequest& request) {
    return out << (request.forSaving ? "save" : "open") << " dialog, filter \"" << request.filter
               << "\", default extension \"" << request.defaultExt << "\", options " << request.options
               << ", name \"" << request.fileName << "\", folder \"" << request.initialDir << "\"";
}

class FakeDialogs : public DialogSeam, public PictureDialogSeam {
public:
    FakeDialogs() {
        InstallDialogSeam(this);
        InstallPictureDialogSeam(this);
    }
    ~FakeDialogs() override {
        InstallPictureDialogSeam(nullptr);
        InstallDialogSeam(nullptr);
    }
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
    std::optional<Colour> ChooseColor(Colour initial) override {
        colourRequests.push_back(initial);
        return colourAnswer;
    }
    void ShowErrorBox(const std::string& title, const std::string& text, const std::string& where) override {
        errorBoxes.push_back({title, text, where});
    }
    UnsavedAnswer AskToSaveChanges(const std::string& sceneName) override {
        unsavedQuestions.push_back(sceneName);
        return unsavedAnswer;
    }

    std::optional<PictureSize> ChoosePictureSize(PictureSize initial) override {
        pictureSizeRequests.push_back(initial);
        if (whileAsked)
            whileAsked();
        return pictureSizeAnswer;
    }
    std::optional<RecordingChoice> ChooseRecording(RecordingChoice initial) override {
        recordingRequests.push_back(initial);
        if (whileAsked)
            whileAsked();
        return recordingAnswer;
    }
    std::unique_ptr<TaskProgress> ShowProgress(const std::string& label, int steps) override {
        progressShown.push_back({label, steps, {}});
        return std::make_unique<Progress>(*this, progressShown.size() - 1);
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
    std::vector<std::string> ErrorPlaces() const {
        std::vector<std::string> places;
        for (const auto& box : errorBoxes)
            places.push_back(box.where);
        return places;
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
    // Edits not saved are let go unless a test answers otherwise.
    std::vector<std::string> unsavedQuestions;
    UnsavedAnswer unsavedAnswer = UnsavedAnswer::Discard;
    std::optional<Colour> colourAnswer;
    // The picture and recording dialogs are cancelled unless told; the
    // picture and recording dialogs run whileAsked when shown; the progress
    // dialog is cancelled once it shows cancelAt steps done, and runs
    // whileShown at every step it shows.
    std::optional<PictureSize> pictureSizeAnswer;
    std::optional<RecordingChoice> recordingAnswer;
    std::function<void()> whileAsked;
    std::optional<int> cancelAt;
    std::function<void(int done)> whileShown;

    std::vector<FileRequest> fileRequests;
    std::vector<std::string> overwriteQuestions;
    std::vector<Colour> colourRequests;
    std::vector<ErrorBox> errorBoxes;
    std::vector<PictureSize> pictureSizeRequests;
    std::vector<RecordingChoice> recordingRequests;
    struct ProgressShown {
        std::string label;
        int steps = 0;
        std::vector<int> done;  // the steps shown as done, in order
    };
    std::vector<ProgressShown> progressShown;

private:
    class Progress : public TaskProgress {
    public:
        Progress(FakeDialogs& dialogs, std::size_t index) : dialogs_(dialogs), index_(index) {}
        bool Advance(int done) override {
            dialogs_.progressShown[index_].done.push_back(done);
            if (dialogs_.whileShown)
                dialogs_.whileShown(done);
            return !(dialogs_.cancelAt && done >= *dialogs_.cancelAt);
        }

    private:
        FakeDialogs& dialogs_;
        std::size_t index_;
    };
};
