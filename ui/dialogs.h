#pragma once

#include "ui/form_vocabulary.h"
#include "ui/component.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <string>
#include <vector>

class TForm;

enum TOpenOption : unsigned {
    ofOverwritePrompt = 1u << 0,
    ofHideReadOnly = 1u << 1,
    ofFileMustExist = 1u << 2,
    ofEnableSizing = 1u << 3,
};
using TOpenOptions = unsigned;

class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* owner) : TComponent(owner) {}

    // "*.kro |*.kro": description, bar, pattern.
    std::string Filter() const { return filter_; }
    void SetFilter(const std::string& filter) { filter_ = filter; }
    std::string DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const std::string& ext) { defaultExt_ = ext; }
    TOpenOptions Options() const { return options_; }
    void SetOptions(TOpenOptions options) { options_ = options; }
    std::string FileName() const { return fileName_; }
    void SetFileName(const std::string& name) { fileName_ = name; }
    // The folder the dialog opens in; a FileName with a folder of its own
    // takes the dialog there instead. Empty: the current folder.
    std::string InitialDir() const { return initialDir_; }
    void SetInitialDir(const std::string& folder) { initialDir_ = folder; }

    // Shows the dialog; true and FileName() set when the user chose a file.
    bool Execute();

protected:
    virtual bool IsSaveDialog() const { return false; }

private:
    std::string filter_;
    std::string defaultExt_;
    TOpenOptions options_ = ofHideReadOnly | ofEnableSizing;
    std::string fileName_;
    std::string initialDir_;
};

class TSaveDialog : public TOpenDialog {
public:
    using TOpenDialog::TOpenDialog;

protected:
    bool IsSaveDialog() const override { return true; }
};

class TColorDialog : public TComponent {
public:
    explicit TColorDialog(TComponent* owner) : TComponent(owner) {}

    // Opens with Color(): the colour chosen the time before, black at first.
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }
    bool Execute();

private:
    TColor color_ = clBlack;
};

// What to do with a scene's edits not saved before a command replaces it.
enum class UnsavedAnswer { Save, Discard, Cancel };

// Answers the dialogs and message boxes. The default shows real Qt dialogs to
// a person; tests and tools install their own to answer with no person.
class DialogSeam {
public:
    virtual ~DialogSeam() = default;
    // The chosen path, or nothing when cancelled.
    virtual std::optional<std::string> ChooseFile(const TOpenDialog& dialog, bool forSaving) = 0;
    // Asked before an existing file is replaced (ofOverwritePrompt).
    virtual bool ConfirmOverwrite(const std::string& path) = 0;
    virtual std::optional<TColor> ChooseColor(TColor initial) = 0;
    // The default error box: the error's text, and where in a file it
    // arose on a line of its own (empty when nowhere in particular).
    virtual void ShowErrorBox(const std::string& title, const std::string& text, const std::string& where) = 0;
    // Asked before the scene named `sceneName` (the file's name, or
    // "Untitled") with edits not saved is replaced or the program ends.
    virtual UnsavedAnswer AskToSaveChanges(const std::string& sceneName) = 0;
};

// A filter "description|pattern|..." as the file dialog's name filters,
// "description (pattern)" each. The dialog lists "All files (*)" after them.
std::vector<std::string> FileDialogNameFilters(const std::string& filter);

// The file dialogs' size: 880 by 500, less where the screen area available,
// with room for a frame, is smaller (as at a large scale factor).
QSize FileDialogSize(const QRect& available);

// The error box's text on screen: the bytes decoded as the system decodes
// file names, a NUL shown as the replacement character.
QString ErrorBoxQText(const std::string& text);

// nullptr restores the real dialogs. The seam is not owned.
void InstallDialogSeam(DialogSeam* seam);
DialogSeam& CurrentDialogSeam();
