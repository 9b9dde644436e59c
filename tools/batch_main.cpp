#include "build_version.h"

#include "app/Unit1.h"
#include "app/Unit3.h"
#include "platform/application.h"
#include "platform/conversions.h"
#include "platform/exceptions.h"
#include "platform/worker_pool.h"
#include "tools/batch_actions.h"
#include "tools/batch_options.h"
#include "tools/frozen_time.h"
#include "tools/progress_meter.h"
#include "tools/script_runner.h"
#include "tools/scripted_dialogs.h"

#include <QApplication>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Standard error carries only the script's error lines: Qt's own notes about
// the environment (a missing XDG_RUNTIME_DIR, fonts) are dropped, and only
// its critical and fatal messages pass.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << message.toStdString() << "\n";
}

// The viewer's start-up, then the script on the window shown off screen.
int RunBatch(const BatchOptions& options, std::istream& script) {
    // Qt gets no arguments: every one of the command line is the tool's.
    static int qtArgc = 1;
    static char programName[] = "orbivane-batch";
    static char* qtArgv[] = {programName, nullptr};
    qInstallMessageHandler(QuietQtMessages);
    QApplication qtApplication(qtArgc, qtArgv);
    if (options.separator) SetDecimalSeparator(*options.separator);
    if (options.threads) WorkerPool::Shared().SetThreads(*options.threads);

    ScriptedDialogs dialogs(std::cerr);
    InstallDialogSeam(&dialogs);
    TApplication application;
    int status = 0;
    try {
        Application->Initialize();
        Application->SetTitle("Orbivane");
        Application->CreateForm(Form1);
        Application->CreateForm(FormAbout);
        if (options.clientWidth) Form1->SetClientSize(*options.clientWidth, *options.clientHeight);
        const FrozenTime frozen(Form1->Timer1->QtTimer());
        Form1->Show();
        BatchActions actions(*Form1, *FormAbout, dialogs, std::cout, std::cerr, StandardErrorIsTerminal());
        actions.HandlePending();
        status = RunScript(script, actions, std::cerr);
    } catch (const Exception& e) {
        Application->ShowException(e);
        status = 1;
    }
    Application->DestroyForms();
    InstallDialogSeam(nullptr);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    BatchOptions options;
    try {
        options = ParseBatchOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        std::cerr << "orbivane-batch: " << error.what() << "\nTry 'orbivane-batch --help'.\n";
        return 2;
    }
    if (options.help) {
        std::cout << BatchUsage();
        return 0;
    }
    if (options.version) {
        std::cout << "orbivane-batch " << kOrbivaneVersion << "\n";
        return 0;
    }
    // Invisible unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    if (options.script.empty() || options.script == "-") return RunBatch(options, std::cin);
    std::ifstream script(options.script, std::ios::binary);
    if (!script) {
        std::cerr << "orbivane-batch: cannot read the script '" << options.script << "'\n";
        return 2;
    }
    return RunBatch(options, script);
}
