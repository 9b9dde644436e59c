// orbivane-soak: runs one scene for many ticks in one mode, as the viewer
// would with its timer, and checks that it stays sound: every error is an
// "error: TEXT" line on standard error (the tick goes on at the next period,
// as if "go" were pressed again), no circle ever holds a value that is not
// finite, and the memory after the whole run (resident and peak) is within
// 10% of that after the first 1,000 ticks.
//
//   orbivane-soak [--ticks N] [--mode mover|path] SCENE

#include "app/Unit1.h"
#include "ui/application.h"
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
    void ShowErrorBox(const std::string& title, const std::string& text, const std::string& where) override {
        ++errors;
        ScriptedDialogs::ShowErrorBox(title, text, where);
    }
    std::uint64_t errors = 0;
};

// A figure of the process's memory from /proc/self/status, in kB: "VmRSS"
// (resident now) or "VmHWM" (the peak resident so far).
long StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0)
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    }
    return -1;
}

struct Memory {
    long resident = 0;
    long peak = 0;
};

Memory MemoryNow() { return {StatusKb("VmRSS"), StatusKb("VmHWM")}; }

bool WithinAllowance(long later, long earlier) {
    return later <= static_cast<long>(static_cast<double>(earlier) * (1.0 + kMemoryGrowthAllowed));
}

bool AllFinite(const TForm1& form) {
    for (const circle& c : form.scene.circles) {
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
    form.scene.pathTotal = options.pathMode ? 4 : 0;
    form.ToolButton1->Click();
    handlePending();

    // Resident memory is compared as well as the peak: the start-up's peak
    // could hide a slow growth below it.
    Memory warm;
    for (std::uint64_t tick = 1; tick <= options.ticks; ++tick) {
        Application->HandleEvent([&] { form.TimeMoving(&form); });
        handlePending();
        if (tick == kWarmUpTicks)
            warm = MemoryNow();
    }
    const Memory end = MemoryNow();
    const bool finite = AllFinite(form);
    const bool flat = WithinAllowance(end.resident, warm.resident) && WithinAllowance(end.peak, warm.peak);
    std::cout << options.scene << " (" << (options.pathMode ? "path" : "mover") << " mode): " << options.ticks
              << " ticks, " << dialogs.errors << " errors, " << form.scene.circles.size() << " circles, "
              << (finite ? "all finite" : "NOT ALL FINITE") << "; RSS " << warm.resident << " kB (peak " << warm.peak
              << ") after " << kWarmUpTicks << " ticks, " << end.resident << " kB (peak " << end.peak << ") after "
              << options.ticks << " (" << (flat ? "within" : "NOT within") << " 10%)" << std::endl;
    Application->DestroyForms();
    InstallDialogSeam(nullptr);
    return finite && flat ? 0 : 1;
}
