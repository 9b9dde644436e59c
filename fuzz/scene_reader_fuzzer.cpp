// The scene reader on arbitrary bytes: the bytes go through the text stream
// the viewer reads files with, then the load's steps (header, globals,
// records, and the three global texts applied to the window). Errors of the
// format are the program's own and expected; anything else is a finding.

#include "app/Unit1.h"
#include "platform/application.h"
#include "platform/exceptions.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

TForm1* Window() {
    static int argc = 1;
    static char name[] = "scene_reader_fuzzer";
    static char* argv[] = {name, nullptr};
    static QApplication* qt = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    static TApplication* application = [] {
        auto* created = new TApplication;
        created->Initialize();
        created->CreateForm(Form1);
        return created;
    }();
    (void)qt;
    (void)application;
    return Form1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TForm1& form = *Window();
    // Every input starts from the state a fresh window has, so a finding
    // reproduces from its input alone.
    for (std::string& text : form.globals)
        text.clear();
    form.current = circle();
    form.sceneFile.OpenBytes(std::string(reinterpret_cast<const char*>(data), size));
    try {
        form.LoadOpenSceneFile();
    } catch (const Exception&) {
    }
    if (form.sceneFile.IsOpen())
        std::abort();
    return 0;
}
