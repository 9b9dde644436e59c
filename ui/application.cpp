#include "ui/application.h"

#include "ui/dialogs.h"
#include "text/exceptions.h"
#include "ui/form_widget.h"
#include "ui/forms.h"
#include "ui/screen_colormap.h"

#include <QApplication>
#include <QFont>
#include <QEventLoop>

TApplication* Application = nullptr;

std::string ErrorBoxText(const std::string& message) {
    if (message.empty() || message.back() == '.')
        return message;
    return message + ".";
}

TApplication::TApplication() : TComponent(nullptr) { Application = this; }

TApplication::~TApplication() {
    DestroyForms();
    ownQtApplication_.reset();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize() {
    if (QCoreApplication::instance() == nullptr) {
        // Qt keeps references to argc and argv for the application's life.
        static int argc = 1;
        static char name[] = "orbivane";
        static char* argv[] = {name, nullptr};
        ownQtApplication_ = std::make_unique<QApplication>(argc, argv);
    }
    // The message loop ends when the main window closes, not the last one.
    QApplication::setQuitOnLastWindowClosed(false);
    UseTheScreensColormapForEveryWindow();
    // The windows ask for "MS Sans Serif"; where it is missing, a face of about
    // its widths keeps the toolbar's captions inside their labels.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("Nimbus Sans"), QStringLiteral("Arial")});
}

void TApplication::Run() {
    TForm* main = MainForm();
    if (main == nullptr)
        return;
    main->KeepInsideScreen();
    main->Show();
    QEventLoop loop;
    runLoop_ = &loop;
    loop.exec();
    runLoop_ = nullptr;
}

void TApplication::Terminate() {
    if (runLoop_)
        runLoop_->quit();
}

TForm* TApplication::MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

void TApplication::ShowException(const std::exception& error) {
    const auto* ours = dynamic_cast<const Exception*>(&error);
    CurrentDialogSeam().ShowErrorBox(Title(), ErrorBoxText(ours != nullptr ? ours->Message() : error.what()),
                                     ours != nullptr ? ours->Where() : std::string());
}

void TApplication::HandleEvent(const std::function<void()>& handler) {
    // What the handler drew before an error is finished and shown before the
    // error box, whose own message loop may paint the windows.
    try {
        handler();
    } catch (const std::exception& error) {
        FormWidget::ShowDrawingsOfAllForms();
        ShowException(error);
    } catch (...) {
        FormWidget::ShowDrawingsOfAllForms();
        ShowException(Exception(""));
    }
    FormWidget::ShowDrawingsOfAllForms();
}

void TApplication::DestroyForms() {
    while (!forms_.empty())
        forms_.pop_back();
}

void TApplication::AddForm(std::unique_ptr<TForm> form) { forms_.push_back(std::move(form)); }
