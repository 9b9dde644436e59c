// Loads one scene file in a process that has done nothing else yet, as the
// viewer does when it opens a scene at start-up, and prints how long the
// load took: "LOAD_MS CIRCLES". The scene benchmark starts it afresh for
// each repetition, so that the load meets memory the process never had.
// Without a file it starts, shows the window and exits: what every fresh
// process costs before any load.

#include "app/Unit1.h"
#include "support/fake_dialogs.h"
#include "text/exceptions.h"
#include "ui/application.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// Only Qt's critical and fatal messages pass: its notes about the
// environment would fill the benchmark's output.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQtMessages);
    QApplication qtApplication(argc, argv);
    FakeDialogs dialogs;
    TApplication application;
    Application->Initialize();
    TForm1* form = nullptr;
    Application->CreateForm(form);
    // The viewer loads a scene named at start-up when its window is first
    // shown, before the first paint: the worker threads start within the
    // load, here as there.
    form->Show();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    if (argc < 2)
        return 0;

    const auto start = std::chrono::steady_clock::now();
    try {
        form->LoadSceneFile(argv[1]);
    } catch (const Exception& e) {
        std::fprintf(stderr, "load failed: %s\n", e.what());
        return 1;
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (!dialogs.errorBoxes.empty()) {
        std::fprintf(stderr, "error box: %s\n", dialogs.errorBoxes.front().text.c_str());
        return 1;
    }
    std::printf("%.3f %zu\n", took.count(), form->scene.circles.size());
    return 0;
}
