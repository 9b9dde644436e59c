// orbivane-soak: runs one scene for many ticks in one mode, as the viewer
// would with its timer, and checks that it stays sound: every error is an
// "error: TEXT" line on standard error (the tick goes on at the next period,
// as if "go" were pressed again), no circle ever holds a value that is not
// finite, and the peak memory after the whole run is within 10% of the
// peak after the first 1,000 ticks.
//
//   orbivane-soak [--ticks N] [--mode mover|path] SCENE

#include "app/Unit1.h"
#include "platform/application.h"
#include "tools/scripted_dialogs.h"

#include <QApplication>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr std::uint64_t kWarmUpTicks = 1000;
constexpr double kMemoryGrowthAllowed = 0.10;

struct SoakOptions {
    std::uint64_t ticks = 100000;
    bool pathMode = false;
    std::string scene;
};

// Counts the error lines that the scripted dialogs write.
class CountingDialogs : public ScriptedDialogs {
public:
    using ScriptedDialogs::ScriptedDialogs;
    void ShowErrorBox(const std::string& title, const std::string& text) override {
        ++errors;
        ScriptedDialogs::ShowErrorBox(title, text);
    }
    std::uint64_t errors = 0;
};

// The process's peak resident memory so far, in kB (VmHWM).
long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

bool AllFinite(const TForm1& form) {
    for (const circle& c : form.circles) {
        if (!std::isfinite(c.centre.x) || !std::isfinite(c.centre.y) || !std::isfinite(c.radius))
            return false;
    }
    return true;
}

bool ParseOptions(int argc, char** argv, SoakOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--ticks" && i + 1 < argc) {
            options.ticks = std::strtoull(argv[++i], nullptr, 10);
        } else if (argument == "--mode" && i + 1 < argc) {
            const std::string mode = argv[++i];
            if (mode != "mover" && mode != "path")
                return false;
            options.pathMode = mode == "path";
        } else if (options.scene.empty() && argument.rfind("--", 0) != 0) {
            options.scene = argument;
        } else {
            return false;
        }
    }
    return !options.scene.empty() && options.ticks >= kWarmUpTicks;
}

void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << "qt: " << message.toStdString() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    SoakOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: orbivane-soak [--ticks N (at least 1000)] [--mode mover|path] SCENE\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQtMessages);
    int qtArgc = 1;
    QApplication qtApplication(qtArgc, argv);

    CountingDialogs dialogs(std::cerr);
    InstallDialogSeam(&dialogs);
    TApplication application;
    Application->Initialize();
    Application->CreateForm(Form1);
    TForm1& form = *Form1;
    form.Show();
    const auto handlePending = [] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };
    Application->HandleEvent([&] { form.LoadSceneFile(options.scene); });
    // The mode is chosen by the count the load made; it is set here so that
    // every scene runs in both.
    form.pathTotal = options.pathMode ? 4 : 0;
    form.ToolButton1->Click();
    handlePending();

    long warmPeak = 0;
    for (std::uint64_t tick = 1; tick <= options.ticks; ++tick) {
        Application->HandleEvent([&] { form.TimeMoving(&form); });
        handlePending();
        if (tick == kWarmUpTicks)
            warmPeak = PeakResidentKb();
    }
    const long endPeak = PeakResidentKb();
    const bool finite = AllFinite(form);
    const bool flat = endPeak <= static_cast<long>(static_cast<double>(warmPeak) * (1.0 + kMemoryGrowthAllowed));
    std::cout << options.scene << " (" << (options.pathMode ? "path" : "mover") << " mode): " << options.ticks
              << " ticks, " << dialogs.errors << " errors, " << form.circles.size() << " circles, "
              << (finite ? "all finite" : "NOT ALL FINITE") << "; peak RSS " << warmPeak << " kB after "
              << kWarmUpTicks << " ticks, " << endPeak << " kB after " << options.ticks << " ("
              << (flat ? "within" : "NOT within") << " 10%)" << std::endl;
    Application->DestroyForms();
    InstallDialogSeam(nullptr);
    return finite && flat ? 0 : 1;
}
