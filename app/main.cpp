#include "app/Unit1.h"
#include "app/Unit3.h"
#include "platform/application.h"
#include "platform/exceptions.h"

#include <QApplication>

#include <cstring>
#include <iostream>
#include <string>

namespace {

constexpr const char* kUsage = "usage: orbivane [SCENE.kro]";

}  // namespace

int main(int argc, char** argv) {
    // Qt takes its own options (-platform, -display...) out of argv first.
    QApplication qtApplication(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::cout << kUsage << "\n";
        return 0;
    }
    if (argc > 2) {
        std::cerr << kUsage << "\n";
        return 2;
    }

    // Declared after the Qt application so that the windows go first.
    TApplication application;
    try {
        Application->Initialize();
        Application->SetTitle("Orbivane");
        Application->CreateForm(Form1);
        Application->CreateForm(FormAbout);
        if (argc == 2) {
            // Loaded once the window is on the screen and painted; an error
            // shows in the error box over it, as after "load".
            const std::string path = argv[1];
            Form1->WhenFirstExposed([path] { Application->HandleEvent([&path] { Form1->LoadSceneFile(path); }); });
        }
        Application->Run();
    } catch (const Exception& e) {
        Application->ShowException(e);
    } catch (...) {
        Application->ShowException(Exception(""));
    }
    return 0;
}
