#pragma once

#include "ui/component.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QApplication;
class QEventLoop;
class TForm;

// The application object: owns the forms, runs the message loop and shows
// the default error box for any exception that leaves an event handler.
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Makes sure a Qt application object exists (main() may create its own).
    void Initialize();
    // Creates a form owned by the application and fires its create event;
    // the first form created is the main window.
    template <typename Form>
    void CreateForm(Form*& reference) {
        auto form = std::make_unique<Form>(this);
        reference = form.get();
        AddForm(std::move(form));
        reference->DoCreate();
    }
    // Shows the main window, kept inside the screen, and runs the message
    // loop until it is closed.
    void Run();
    // Ends Run() (what closing the main window does).
    void Terminate();

    std::string Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }
    TForm* MainForm() const;

    // The default error box: the error's text ("Out of memory" for
    // std::bad_alloc), with a full stop added unless empty or already ending
    // with one, titled with the application's title.
    void ShowException(const std::exception& error);
    // Runs an event handler as the message loop does: whatever it throws is
    // shown in the error box and the program goes on. Every handler of the
    // forms, controls and timers runs through here; afterwards what it drew
    // reaches the screen at the next frame.
    void HandleEvent(const std::function<void()>& handler);

    // Destroys the forms in reverse order of creation, the main window last
    // (the application's end; the destructor does it too).
    void DestroyForms();

private:
    void AddForm(std::unique_ptr<TForm> form);

    std::string title_ = "Orbivane";
    std::vector<std::unique_ptr<TForm>> forms_;
    std::unique_ptr<QApplication> ownQtApplication_;
    QEventLoop* runLoop_ = nullptr;
};

extern TApplication* Application;

// The error box's text for a message.
std::string ErrorBoxText(const std::string& message);
