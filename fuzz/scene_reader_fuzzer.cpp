// The scene reader on arbitrary bytes: the bytes go through the text stream
// the viewer reads files with, then the load's steps (header, globals,
// records, and the three global texts applied to the window). Errors of the
// format are the program's own and expected; anything else is a finding,
// and so is any difference between reading the records line by line and
// reading them in plain runs, read ahead in parts whose size the input's
// length picks, as it picks the decimal separator and the thread count (1,
// 2, 3 or 8: the waves of parts depend on it).

#include "app/Unit1.h"
#include "ui/application.h"
#include "text/conversions.h"
#include "threads/worker_pool.h"
#include "support/load_outcome.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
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
    // Every input starts from the same state, so a finding reproduces from
    // its input alone.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    SetDecimalSeparator(size % 2 == 0 ? '.' : ',');
    static constexpr int kThreadCounts[] = {1, 2, 3, 8};
    const int threads = kThreadCounts[size / 2 % 4];
    if (WorkerPool::Shared().Threads() != threads)
        WorkerPool::Shared().SetThreads(threads);
    const LoadOutcome lineByLine = LoadWith(form, bytes, kWithoutFastPath);
    const LoadOutcome inRuns = LoadWith(form, bytes, FastPath{true, 1 + size % 97});
    if (lineByLine.fileOpen || inRuns.fileOpen)
        std::abort();
    const std::string difference = FirstDifference(inRuns, lineByLine);
    if (!difference.empty()) {
        std::fprintf(stderr, "reading in runs differs: %s\n", difference.c_str());
        std::abort();
    }
    return 0;
}
