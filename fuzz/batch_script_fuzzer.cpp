// Whole batch scripts run in this process as orbivane-batch runs them: the
// input becomes a command line (separator, thread count, window size) and a
// script of actions from the action table with odd arguments and paths into
// missing, read-only, linked and sticky folders (see script_generator.h and
// scratch_folders.h). Besides what the sanitizers catch, a run is a finding
// when its exit status is neither 0 nor 2, when its error stream holds a line
// that is neither "error: ..." nor the tool's own "orbivane-batch: ...", or
// when it leaves a temporary file of a write or anything outside run/, or
// when the process's file mode mask is not what it was at start.
//
// ORBIVANE_FUZZ_SHOW=1 prints each run's command line, script, errors and
// status on standard error, to see what a finding did.

#include "fuzz/scratch_folders.h"
#include "fuzz/script_generator.h"
#include "tools/batch_options.h"
#include "tools/batch_session.h"

#include <QApplication>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

ScratchFolders* scratch = nullptr;
std::string startingUmask;

void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << "\n";
}

// The bundled examples and the end-to-end scenes, in name order.
std::vector<std::string> SceneFiles() {
    std::vector<std::string> files;
    for (const char* folder : {ORBIVANE_SOURCE_DIR "/examples", ORBIVANE_SOURCE_DIR "/tests/tools/scenes"})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".kro") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

[[noreturn]] void Finding(const std::string& what, const ScriptRun& run, const std::string& errors) {
    std::cerr << "batch_script_fuzzer: " << what << "\nscript:\n" << run.script << "errors:\n" << errors;
    std::abort();
}

// The "Umask:" line of the kernel's status of the process: the mask read
// without setting it.
std::string UmaskLine() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Umask:", 0) == 0) return line;
    return "";
}

bool IsToolLine(const std::string& line) {
    return line.rfind("error: ", 0) == 0 || line.rfind("orbivane-batch: ", 0) == 0;
}

// Where an error arose in a scene file: only right after its error line.
bool IsPlaceLine(const std::string& line, const std::string& before) {
    return line.rfind("where: ", 0) == 0 && before.rfind("error: ", 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQtMessages);
    static int qtArgc = 1;
    static char programName[] = "batch_script_fuzzer";
    static char* qtArgv[] = {programName, nullptr};
    // Kept for the process's life: a session runs on the application that exists.
    static QApplication* qtApplication = new QApplication(qtArgc, qtArgv);
    (void)qtApplication;
    static ScratchFolders folders(SceneFiles());
    scratch = &folders;
    startingUmask = UmaskLine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scratch->Renew();
    Choices choices(data, size);
    const ScriptRun run = MakeScriptRun(choices, scratch->Run(), scratch->Scenes());
    if (!run.fuzzedScene.empty())
        std::ofstream(scratch->Run() + "/work/fuzzed.kro", std::ios::binary) << run.fuzzedScene;
    const bool show = std::getenv("ORBIVANE_FUZZ_SHOW") != nullptr;
    if (show) {
        std::cerr << "command line:";
        for (const std::string& argument : run.arguments) std::cerr << " '" << argument << "'";
        std::cerr << (run.showProgress ? " (progress shown)" : "") << "\nscript:\n" << run.script;
    }

    BatchOptions options;
    try {
        options = ParseBatchOptions(run.arguments);
    } catch (const UsageError& error) {
        if (show) std::cerr << "usage error: " << error.what() << "\n";
        return 0;
    }
    std::istringstream script(run.script);
    std::ostringstream out;
    std::ostringstream errors;
    const int status = RunBatchSession(options, script, out, errors, run.showProgress);
    if (show) std::cerr << "errors:\n" << errors.str() << "status " << status << "\n";

    if (status != 0 && status != 2) Finding("exit status " + std::to_string(status), run, errors.str());
    if (!run.showProgress) {
        std::istringstream lines(errors.str());
        std::string before;
        for (std::string line; std::getline(lines, line); before = line)
            if (!IsToolLine(line) && !IsPlaceLine(line, before))
                Finding("an error line of no known form: " + line, run, errors.str());
    }
    const std::vector<std::string> strays = scratch->Strays();
    if (!strays.empty()) Finding("left behind: " + strays.front(), run, errors.str());
    if (UmaskLine() != startingUmask) Finding("the umask changed: " + UmaskLine(), run, errors.str());
    return 0;
}
