#include "support/window_fixture.h"

#include <QCoreApplication>

void WindowTest::SetUp() {
    application = std::make_unique<TApplication>();
    application->Initialize();
    application->CreateForm(Form1);
    application->CreateForm(FormAbout);
    window = Form1;
    window->Show();
    // The first repaint, which the window colour asked for, as the message
    // loop's first round does it.
    QCoreApplication::processEvents();
}

void WindowTest::TearDown() {
    application.reset();
    window = nullptr;
    Form1 = nullptr;
    FormAbout = nullptr;
}
