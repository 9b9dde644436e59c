#include "app/Unit1.h"
#include "app/Unit3.h"
#include "app/command_line.h"
#include "app/remembered_layout.h"
#include "app/start_up_scene.h"
#include "ui/application.h"
#include "text/exceptions.h"

#include <QApplication>
#include <QSettings>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Help and version need no window system: they are answered before Qt
    // starts.
    const ViewerCommandLine asked = ParseViewerCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (asked.kind == ViewerCommandLine::Kind::Help) {
        std::cout << ViewerUsage();
        return 0;
    }
    if (asked.kind == ViewerCommandLine::Kind::Version) {
        std::cout << ViewerVersion();
        return 0;
    }
    // Qt takes its own options (-platform, -display...) out of argv first.
    QApplication qtApplication(argc, argv);
    const ViewerCommandLine command = ParseViewerCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (command.kind == ViewerCommandLine::Kind::Error) {
        std::cerr << "orbivane: " << command.error << "\nTry 'orbivane --help'.\n";
        return 2;
    }

    // The user's choices of layout; declared before the windows, which write
    // into it until they are gone.
    QSettings settings(QStringLiteral("Orbivane"), QStringLiteral("Orbivane"));
    // Declared after the Qt application so that the windows go first.
    TApplication application;
    try {
        Application->Initialize();
        Application->SetTitle("Orbivane");
        Application->CreateForm(Form1);
        Application->CreateForm(FormAbout);
        RememberLayout(*Form1, settings);
        if (command.scene)
            OpenSceneWhenShown(*Form1, *command.scene);
        Application->Run();
    } catch (const Exception& e) {
        Application->ShowException(e);
    } catch (...) {
        Application->ShowException(Exception(""));
    }
    return 0;
}
