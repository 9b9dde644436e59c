#include "build_version.h"

#include "tools/batch_options.h"
#include "tools/batch_session.h"
#include "tools/progress_meter.h"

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

// The Qt application of the program, then the run on the window shown off
// screen.
int RunBatch(const BatchOptions& options, std::istream& script) {
    // Qt gets no arguments: every one of the command line is the tool's.
    static int qtArgc = 1;
    static char programName[] = "orbivane-batch";
    static char* qtArgv[] = {programName, nullptr};
    qInstallMessageHandler(QuietQtMessages);
    // The screen's device pixel ratio is the command line's alone, so that a
    // script writes the same pictures in any environment; Qt reads it once,
    // as the application starts.
    if (options.scale)
        qputenv("QT_SCALE_FACTOR", options.scale->c_str());
    else
        qunsetenv("QT_SCALE_FACTOR");
    QApplication qtApplication(qtArgc, qtArgv);
    return RunBatchSession(options, script, std::cout, std::cerr, StandardErrorIsTerminal());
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
