#pragma once

// orbivane-batch run in a folder of the test's own, as a user runs it: its
// status and what it wrote to standard output and standard error.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <functional>
#include <string>

struct BatchRun {
    int status = -1;  // -1: still running after two minutes
    std::string out;
    std::string err;
};

// `inChild` runs in the tool's process before it starts; `tool` is the
// program run (a copy of the tool, say).
inline BatchRun RunBatch(const QString& folder, const QStringList& arguments,
                         const std::function<void()>& inChild = {}, const QString& tool = ORBIVANE_BATCH) {
    QProcess batch;
    if (inChild)
        batch.setChildProcessModifier(inChild);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QDir(folder).mkpath("runtime");
    QFile::setPermissions(folder + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert("XDG_RUNTIME_DIR", folder + "/runtime");
    batch.setProcessEnvironment(environment);
    batch.setWorkingDirectory(folder);
    batch.start(tool, arguments);
    BatchRun run;
    if (!batch.waitForFinished(120000))
        return run;
    run.status = batch.exitCode();
    run.out = batch.readAllStandardOutput().toStdString();
    run.err = batch.readAllStandardError().toStdString();
    return run;
}
