// Loading and saving a 6000-circle scene and loading and saving a
// 1,000,000-circle one, against the plainest reading of the same file (its
// bytes read with read() into a buffer and the line ends found with memchr)
// and the plainest writing of it (its bytes written with write() and synced),
// measured in the same run. The large load is also measured in a fresh
// process (scene_load_once, started anew for each repetition), beside what
// a fresh process costs without it: starting the program, reading the
// file's bytes with cat, the system giving the process new memory, and the
// list of circles built in new memory.

#include "threads/worker_pool.h"
#include "app/Unit1.h"
#include "bench_summary.h"
#include "ui/application.h"
#include "text/conversions.h"
#include "io/text_stream.h"
#include "support/fake_dialogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <limits.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kCircleCount = 6000;
constexpr int kLargeCircleCount = 1000000;
constexpr std::size_t kLineBound = 49;

struct Setting {
    QTemporaryDir folder;
    FakeDialogs dialogs;  // installed for the whole run
    TApplication application;
    TForm1* form = nullptr;
    std::string scenePath;
    std::string largeScenePath;
    std::vector<std::string> numberTexts;  // the radius, x, y and colour lines of the file
    std::string sceneBytes;                // the files as the save wrote them
    std::string largeSceneBytes;
    std::string loadOnce;                  // the scene_load_once beside this program
    std::vector<circle> largeCircles;      // the large scene's circles
};
Setting* setting = nullptr;

// A scene like a grown pattern: small and large coordinates with many digits,
// path words of a few digits.
void FillScene(TForm1& form, int count) {
    std::mt19937_64 engine(6000);
    std::uniform_real_distribution<double> coordinate(-2000, 2000);
    std::uniform_real_distribution<double> radius(0.001, 500);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> length(0, 12);
    form.scene.circles.clear();
    for (int i = 0; i < count; ++i) {
        circle c(coordinate(engine), coordinate(engine), radius(engine));
        c.colour = static_cast<Colour>(engine() & 0xFFFFFF);
        c.fill = (engine() & 1) != 0;
        for (int n = length(engine); n > 0; --n)
            c.path += static_cast<char>('0' + digit(engine));
        form.scene.circles.push_back(c);
    }
}

void PerCircle(benchmark::State& state, int count = kCircleCount) {
    state.counters["per_circle"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The file's bytes read with read() into one buffer, the line ends counted
// with memchr: no reader can take in the file faster.
void ReadWithMemchr(benchmark::State& state, const std::string& path, int count) {
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        const int file = open(path.c_str(), O_RDONLY);
        std::size_t lines = 0;
        for (ssize_t got; (got = read(file, buffer.data(), buffer.size())) > 0;)
            for (const char* at = buffer.data(); (at = static_cast<const char*>(std::memchr(
                                                      at, '\n', std::size_t(buffer.data() + got - at)))) != nullptr;
                 ++at)
                ++lines;
        close(file);
        benchmark::DoNotOptimize(lines);
    }
    PerCircle(state, count);
}

void BM_ReadWithMemchr(benchmark::State& state) { ReadWithMemchr(state, setting->scenePath, kCircleCount); }
BENCHMARK(BM_ReadWithMemchr)->Unit(benchmark::kMicrosecond);

void BM_ReadWithMemchrLarge(benchmark::State& state) {
    ReadWithMemchr(state, setting->largeScenePath, kLargeCircleCount);
}
BENCHMARK(BM_ReadWithMemchrLarge)->Unit(benchmark::kMillisecond);

void BM_ReadLines(benchmark::State& state) {
    char buffer[200];
    for (auto _ : state) {
        TextStream stream;
        stream.OpenRead(setting->scenePath, WorkerPool::Shared());
        std::size_t lines = 0;
        while (stream.ReadLine(buffer, kLineBound) != 0)
            ++lines;
        stream.Close();
        benchmark::DoNotOptimize(lines);
    }
    PerCircle(state);
}
BENCHMARK(BM_ReadLines)->Unit(benchmark::kMicrosecond);

// The share of the load that the number conversions take: the four number
// lines of every record converted as the reader converts them.
void BM_ConvertNumbers(benchmark::State& state) {
    const double bad = setting->form->scene.badNumber;
    for (auto _ : state) {
        double sum = 0;
        for (const std::string& text : setting->numberTexts)
            sum += StrToFloat(text, bad);
        benchmark::DoNotOptimize(sum);
    }
    PerCircle(state);
}
BENCHMARK(BM_ConvertNumbers)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
    for (auto _ : state) {
        setting->form->LoadSceneFile(setting->scenePath);
        if (setting->form->scene.circles.size() != kCircleCount)
            state.SkipWithError("the scene did not load whole");
    }
    PerCircle(state);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

void BM_LoadLarge(benchmark::State& state) {
    for (auto _ : state) {
        setting->form->LoadSceneFile(setting->largeScenePath);
        if (setting->form->scene.circles.size() != kLargeCircleCount)
            state.SkipWithError("the scene did not load whole");
    }
    PerCircle(state, kLargeCircleCount);
}
BENCHMARK(BM_LoadLarge)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
    const std::string path = setting->folder.filePath("saved.kro").toStdString();
    // The 6000 circles, whatever an earlier benchmark left loaded.
    setting->form->LoadSceneFile(setting->scenePath);
    for (auto _ : state) {
        setting->dialogs.fileAnswers = {path};
        setting->form->Button5->Click();
    }
    if (!setting->dialogs.errorBoxes.empty())
        state.SkipWithError(setting->dialogs.errorBoxes.front().text.c_str());
    PerCircle(state);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

// A file's bytes written with write() in parts of 1 MiB and synced, as
// `dd conv=fsync` writes them: no save can put the file on disk faster.
void WriteWithFsync(benchmark::State& state, const std::string& bytes, int count) {
    const std::string path = setting->folder.filePath("written.kro").toStdString();
    constexpr std::size_t kPart = std::size_t{1} << 20;
    for (auto _ : state) {
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        bool written = file >= 0;
        for (std::size_t at = 0; written && at < bytes.size();) {
            const ssize_t put = write(file, bytes.data() + at, std::min(kPart, bytes.size() - at));
            written = put > 0;
            at += written ? std::size_t(put) : 0;
        }
        written = written && fsync(file) == 0;
        if (file >= 0)
            close(file);
        if (!written)
            state.SkipWithError("the bytes could not be written");
    }
    PerCircle(state, count);
}

void BM_WriteWithFsync(benchmark::State& state) { WriteWithFsync(state, setting->sceneBytes, kCircleCount); }
BENCHMARK(BM_WriteWithFsync)->Unit(benchmark::kMicrosecond);

void BM_WriteWithFsyncLarge(benchmark::State& state) {
    WriteWithFsync(state, setting->largeSceneBytes, kLargeCircleCount);
}
BENCHMARK(BM_WriteWithFsyncLarge)->Unit(benchmark::kMillisecond);

void BM_SaveLarge(benchmark::State& state) {
    const std::string path = setting->folder.filePath("saved-large.kro").toStdString();
    setting->form->LoadSceneFile(setting->largeScenePath);
    for (auto _ : state) {
        setting->dialogs.fileAnswers = {path};
        setting->form->Button5->Click();
    }
    if (!setting->dialogs.errorBoxes.empty())
        state.SkipWithError(setting->dialogs.errorBoxes.front().text.c_str());
    PerCircle(state, kLargeCircleCount);
}
BENCHMARK(BM_SaveLarge)->Unit(benchmark::kMillisecond);

// Runs a program to its end with its standard output in `output` (or
// thrown away); true when it exits with status 0.
bool RunProgram(const std::vector<std::string>& command, std::string* output) {
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output != nullptr)
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    char buffer[256];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        if (output != nullptr)
            output->append(buffer, std::size_t(got));
    close(pipeEnds[0]);
    int status = 0;
    return spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The large scene loaded in a fresh process: the time of the load alone, as
// that process measured it.
void BM_LoadLargeFreshProcess(benchmark::State& state) {
    for (auto _ : state) {
        std::string printed;
        double milliseconds = 0;
        std::size_t circles = 0;
        if (!RunProgram({setting->loadOnce, setting->largeScenePath}, &printed) ||
            std::sscanf(printed.c_str(), "%lf %zu", &milliseconds, &circles) != 2 ||
            circles != kLargeCircleCount) {
            state.SkipWithError("scene_load_once did not load the scene whole");
            break;
        }
        state.SetIterationTime(milliseconds / 1000);
    }
}
BENCHMARK(BM_LoadLargeFreshProcess)->Unit(benchmark::kMillisecond)->UseManualTime();

// A whole program run from its start to its end, timed from outside.
void TimeProgram(benchmark::State& state, const std::vector<std::string>& command) {
    for (auto _ : state)
        if (!RunProgram(command, nullptr)) {
            state.SkipWithError("the program failed");
            break;
        }
}

void BM_FreshProcessLargeLoad(benchmark::State& state) {
    TimeProgram(state, {setting->loadOnce, setting->largeScenePath});
}
BENCHMARK(BM_FreshProcessLargeLoad)->Unit(benchmark::kMillisecond);

// The same program without a scene: starting, linking Qt, showing the window.
void BM_FreshProcessWithoutLoad(benchmark::State& state) { TimeProgram(state, {setting->loadOnce}); }
BENCHMARK(BM_FreshProcessWithoutLoad)->Unit(benchmark::kMillisecond);

void BM_CatLarge(benchmark::State& state) { TimeProgram(state, {"/bin/cat", setting->largeScenePath}); }
BENCHMARK(BM_CatLarge)->Unit(benchmark::kMillisecond);

// New memory of `state.range(0)` MiB given to the process, one write a page,
// with and without huge pages: what the system takes to zero the pages a
// fresh load writes to.
void NewPages(benchmark::State& state, int advice) {
    const std::size_t size = std::size_t(state.range(0)) << 20;
    for (auto _ : state) {
        void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) {
            state.SkipWithError("no memory");
            break;
        }
        madvise(memory, size, advice);
        char* bytes = static_cast<char*>(memory);
        for (std::size_t at = 0; at < size; at += 4096)
            bytes[at] = 1;
        benchmark::ClobberMemory();
        munmap(memory, size);
    }
}
constexpr int kNewPagesMiB = 64;
void BM_NewSmallPages(benchmark::State& state) { NewPages(state, MADV_NOHUGEPAGE); }
BENCHMARK(BM_NewSmallPages)->Unit(benchmark::kMillisecond)->Arg(kNewPagesMiB);
void BM_NewHugePages(benchmark::State& state) { NewPages(state, MADV_HUGEPAGE); }
BENCHMARK(BM_NewHugePages)->Unit(benchmark::kMillisecond)->Arg(kNewPagesMiB);

// The large scene's circles appended to a new list, in memory given back to
// the system before each run, as a fresh process meets it: the list a load
// builds, beside a compact record that keeps the path words apart from the
// geometry (32 bytes a circle instead of 64, the words' characters in one
// text with an offset each), to tell what such a record would save.
struct CompactCircle {
    point2 centre;
    double radius;
    Colour colour;
    bool fill;
};

template <typename Append>
void NewList(benchmark::State& state, const Append& append) {
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        state.ResumeTiming();
        append();
    }
}

void BM_NewCircleList(benchmark::State& state) {
    NewList(state, [] {
        std::deque<circle> list;
        for (const circle& c : setting->largeCircles)
            list.push_back(c);
        benchmark::DoNotOptimize(list.back());
    });
}
BENCHMARK(BM_NewCircleList)->Unit(benchmark::kMillisecond);

void BM_NewCompactList(benchmark::State& state) {
    NewList(state, [] {
        std::deque<CompactCircle> list;
        std::deque<std::uint32_t> pathEnds;
        std::string paths;
        for (const circle& c : setting->largeCircles) {
            list.push_back({c.centre, c.radius, c.colour, c.fill});
            paths += c.path;
            pathEnds.push_back(static_cast<std::uint32_t>(paths.size()));
        }
        benchmark::DoNotOptimize(list.back());
        benchmark::DoNotOptimize(paths.back());
    });
}
BENCHMARK(BM_NewCompactList)->Unit(benchmark::kMillisecond);

// The helper program that sits beside this one.
std::string BesideThisProgram(const char* name) {
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path = length > 0 ? std::string(self, std::size_t(length)) : std::string();
    return path.substr(0, path.rfind('/') + 1) + name;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApplication(argc, argv);
    if (!InitializeWithRepetitions(argc, argv))
        return 1;

    const std::string loadAtStart = LoadAverage();
    Setting local;
    setting = &local;
    local.application.Initialize();
    local.application.CreateForm(local.form);
    local.largeScenePath = local.folder.filePath("large.kro").toStdString();
    local.scenePath = local.folder.filePath("scene.kro").toStdString();
    for (const auto& [path, circles] : {std::pair<std::string, int>{local.largeScenePath, kLargeCircleCount},
                                        {local.scenePath, kCircleCount}}) {
        FillScene(*local.form, circles);
        if (circles == kLargeCircleCount)
            local.largeCircles.assign(local.form->scene.circles.begin(), local.form->scene.circles.end());
        local.dialogs.fileAnswers = {path};
        local.form->Button5->Click();
        if (!local.dialogs.errorBoxes.empty()) {
            std::fprintf(stderr, "error box: %s\n", local.dialogs.errorBoxes.front().text.c_str());
            return 1;
        }
    }
    for (const circle& c : local.form->scene.circles) {
        local.numberTexts.push_back(FloatToStr(c.radius));
        local.numberTexts.push_back(FloatToStr(c.centre.x));
        local.numberTexts.push_back(FloatToStr(c.centre.y));
        local.numberTexts.push_back(IntToStr(c.colour));
    }
    local.sceneBytes = ReadBytes(local.scenePath);
    local.largeSceneBytes = ReadBytes(local.largeScenePath);
    local.loadOnce = BesideThisProgram("scene_load_once");

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nMedians of the repetitions, %s:\n", ThreadsAndCores(WorkerPool::Shared().Threads()).c_str());
    const double base = reporter.Median("BM_ReadWithMemchr");
    for (const char* name : {"BM_ReadLines", "BM_ConvertNumbers", "BM_Load", "BM_Save"})
        std::printf("  %-18s %10.1f us  %8.4f us per circle  %6.2f x read() and memchr\n", name,
                    reporter.Median(name), reporter.Median(name) / kCircleCount, reporter.Median(name) / base);
    const double large = reporter.Median("BM_LoadLarge");
    std::printf("  1,000,000-circle load: %.1f ms, %.2f x read() and memchr (%.1f ms); at most 200 ms\n", large,
                large / reporter.Median("BM_ReadWithMemchrLarge"), reporter.Median("BM_ReadWithMemchrLarge"));
    const double fresh = reporter.Median("BM_LoadLargeFreshProcess/manual_time");
    std::printf("  1,000,000-circle load in a fresh process: %.1f ms, %.2f x the warm load; at most 150 ms\n", fresh,
                fresh / large);
    std::printf("    the fresh process from start to end %.1f ms; without the load %.1f ms; cat of the file %.1f ms\n",
                reporter.Median("BM_FreshProcessLargeLoad"), reporter.Median("BM_FreshProcessWithoutLoad"),
                reporter.Median("BM_CatLarge"));
    std::printf("    %d MiB of new memory written: %.1f ms in small pages, %.1f ms in huge pages\n", kNewPagesMiB,
                reporter.Median("BM_NewSmallPages/" + std::to_string(kNewPagesMiB)),
                reporter.Median("BM_NewHugePages/" + std::to_string(kNewPagesMiB)));
    std::printf("    1,000,000 circles appended to a list in new memory: %.1f ms; in compact records, the paths apart: "
                "%.1f ms\n",
                reporter.Median("BM_NewCircleList"), reporter.Median("BM_NewCompactList"));
    std::printf("  6000-circle save: %.1f us, %.2f x writing its bytes with fsync (%.1f us)\n", reporter.Median("BM_Save"),
                reporter.Median("BM_Save") / reporter.Median("BM_WriteWithFsync"), reporter.Median("BM_WriteWithFsync"));
    const double save = reporter.Median("BM_SaveLarge");
    std::printf("  1,000,000-circle save: %.1f ms, %.2f x writing its bytes with fsync (%.1f ms); at most 3 x\n", save,
                save / reporter.Median("BM_WriteWithFsyncLarge"), reporter.Median("BM_WriteWithFsyncLarge"));
    std::printf("  at start: %s; at end: %s\n", loadAtStart.c_str(), LoadAverage().c_str());
    benchmark::Shutdown();
    return 0;
}
