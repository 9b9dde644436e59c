// Loading and saving a 6000-circle scene, against the cost of the text stream
// reading the same file line by line, measured in the same run.

#include "app/Unit1.h"
#include "platform/application.h"
#include "platform/conversions.h"
#include "platform/text_stream.h"
#include "support/fake_dialogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kCircleCount = 6000;
constexpr std::size_t kLineBound = 49;

struct Setting {
    QTemporaryDir folder;
    FakeDialogs dialogs;  // installed for the whole run
    TApplication application;
    TForm1* form = nullptr;
    std::string scenePath;
    std::vector<std::string> numberTexts;  // the radius, x, y and colour lines of the file
};
Setting* setting = nullptr;

// A scene like a grown pattern: small and large coordinates with many digits,
// path words of a few digits.
void FillScene(TForm1& form) {
    std::mt19937_64 engine(6000);
    std::uniform_real_distribution<double> coordinate(-2000, 2000);
    std::uniform_real_distribution<double> radius(0.001, 500);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> length(0, 12);
    form.circles.clear();
    for (int i = 0; i < kCircleCount; ++i) {
        circle c(coordinate(engine), coordinate(engine), radius(engine));
        c.colour = static_cast<TColor>(engine() & 0xFFFFFF);
        c.fill = (engine() & 1) != 0;
        for (int n = length(engine); n > 0; --n)
            c.path += static_cast<char>('0' + digit(engine));
        form.circles.push_back(c);
    }
}

void PerCircle(benchmark::State& state) {
    state.counters["per_circle"] = benchmark::Counter(kCircleCount, benchmark::Counter::kIsIterationInvariantRate |
                                                                        benchmark::Counter::kInvert);
}

void BM_ReadLines(benchmark::State& state) {
    char buffer[200];
    for (auto _ : state) {
        TextStream stream;
        stream.OpenRead(setting->scenePath);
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
    const double bad = setting->form->badNumber;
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
        if (setting->form->circles.size() != kCircleCount)
            state.SkipWithError("the scene did not load whole");
    }
    PerCircle(state);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

void BM_Save(benchmark::State& state) {
    const std::string path = setting->folder.filePath("saved.kro").toStdString();
    for (auto _ : state) {
        setting->dialogs.fileAnswers = {path};
        setting->form->Button5->Click();
    }
    if (!setting->dialogs.errorBoxes.empty())
        state.SkipWithError(setting->dialogs.errorBoxes.front().text.c_str());
    PerCircle(state);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

// The console report, then each command's time as a multiple of the
// line-by-line read.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                microseconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto base = microseconds_.find("BM_ReadLines");
        if (base == microseconds_.end())
            return;
        for (const auto& [name, time] : microseconds_)
            std::printf("%-14s %10.1f us  %8.4f us per circle  %6.2f x reading the lines\n", name.c_str(), time,
                        time / kCircleCount, time / base->second);
    }

private:
    std::map<std::string, double> microseconds_;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApplication(argc, argv);
    benchmark::Initialize(&argc, argv);

    Setting local;
    setting = &local;
    local.application.Initialize();
    local.application.CreateForm(local.form);
    FillScene(*local.form);
    local.scenePath = local.folder.filePath("scene.kro").toStdString();
    local.dialogs.fileAnswers = {local.scenePath};
    local.form->Button5->Click();
    if (!local.dialogs.errorBoxes.empty()) {
        std::fprintf(stderr, "error box: %s\n", local.dialogs.errorBoxes.front().text.c_str());
        return 1;
    }
    for (const circle& c : local.form->circles) {
        local.numberTexts.push_back(FloatToStr(c.radius));
        local.numberTexts.push_back(FloatToStr(c.centre.x));
        local.numberTexts.push_back(FloatToStr(c.centre.y));
        local.numberTexts.push_back(IntToStr(c.colour));
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
