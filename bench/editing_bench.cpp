// What editing costs beside the tick of a 100,000-circle scene (the small
// mover tick's scene): a mouse move of a drag with the window redrawn; a
// whole copy of the scene, as a scene step keeps two; a step of one circle's
// edit, done and undone, and the bytes it keeps against the scene's own; and
// a step of the whole scene (Fill --) done and undone. Ratios of the medians
// are printed after the runs.

#include "app/Unit1.h"
#include "bench_summary.h"
#include "ticking_window.h"
#include "editing/circle_edits.h"
#include "editing/circle_entries.h"
#include "editing/edit_history.h"
#include "scene/scene_commands.h"
#include "threads/worker_pool.h"

#include <QApplication>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr long kCircles = 100000;

// The window's tick, as the motion benchmark's small mover tick runs it.
// Arguments: the circle count and the thread count.
void BM_Tick(benchmark::State& state) {
    WorkerPool::Shared().SetThreads(static_cast<int>(state.range(1)));
    TickingWindow window(TickedScene(static_cast<std::size_t>(state.range(0)), Spread::Window));
    for (auto _ : state)
        window.Tick();
}

void BM_SceneCopy(benchmark::State& state) {
    const Scene scene = TickedScene(static_cast<std::size_t>(state.range(0)), Spread::Window);
    for (auto _ : state) {
        Scene copy = scene;
        benchmark::DoNotOptimize(copy.circles.back());
    }
}

// One circle's radius set and the step undone: the edit checked, the circle
// kept before and after, pushed, and put back.
void BM_OneCircleStep(benchmark::State& state) {
    Scene scene = TickedScene(static_cast<std::size_t>(state.range(0)), Spread::Window);
    EditHistory history(scene);
    const std::size_t middle = scene.circles.size() / 2;
    for (auto _ : state) {
        history.Do(SetCircleField(scene, middle, CircleField::Radius, "9.5"));
        history.Undo();
    }
    history.Do(SetCircleField(scene, middle, CircleField::Radius, "9.5"));
    state.counters["step_bytes"] = double(history.KeptBytes());
    state.counters["scene_bytes"] = double(KeptBytes(scene));
}

// One mouse move of a drag in edit mode: the selected circle moved as a
// merged step, the window repainted whole (every circle drawn anew, as the
// repaint after an edit does) and put on the screen.
void BM_DragMove(benchmark::State& state) {
    WorkerPool::Shared().SetThreads(static_cast<int>(state.range(1)));
    auto window = std::make_unique<TForm1>(nullptr);
    window->DoCreate();
    window->scene = TickedScene(static_cast<std::size_t>(state.range(0)), Spread::Window);
    window->Show();
    ShowOnScreen();
    window->editor.Toggle();
    const std::size_t middle = window->scene.circles.size() / 2;
    double dx = 1;
    for (auto _ : state) {
        window->EditCircles(MoveCircles(window->scene, {middle}, dx, 0), 1);
        ShowOnScreen();
        dx = -dx;
    }
}

// Fill -- as a step: the scene kept before and after, and put back.
void BM_SceneStep(benchmark::State& state) {
    Scene scene = TickedScene(static_cast<std::size_t>(state.range(0)), Spread::Window);
    EditHistory history(scene);
    for (auto _ : state) {
        history.DoSceneChange("Fill --", ClearFills);
        history.Undo();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (!InitializeWithRepetitions(argc, argv))
        return 1;

    const int all = DefaultThreadCount();
    for (const int threads : {1, all})
        for (const auto& [name, run] : {std::pair{"BM_Tick", BM_Tick}, std::pair{"BM_DragMove", BM_DragMove}})
            benchmark::RegisterBenchmark(name, run)->Args({kCircles, threads})->UseRealTime()->Unit(
                benchmark::kMicrosecond);
    for (const auto& [name, run] : {std::pair{"BM_SceneCopy", BM_SceneCopy}, std::pair{"BM_OneCircleStep", BM_OneCircleStep},
                                    std::pair{"BM_SceneStep", BM_SceneStep}})
        benchmark::RegisterBenchmark(name, run)->Arg(kCircles)->UseRealTime()->Unit(benchmark::kMicrosecond);

    const std::string loadAtStart = LoadAverage();
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const auto ms = [&](const std::string& name) { return reporter.Median(name + "/real_time") / 1000; };
    const std::string circles = std::to_string(kCircles);
    const double tick1 = ms("BM_Tick/" + circles + "/1");
    const double tickAll = ms("BM_Tick/" + circles + "/" + std::to_string(all));
    std::printf("\nMedians of the repetitions, %s circles, on %d cores; %s at the start, %s at the end:\n",
                circles.c_str(), CoreCount(), loadAtStart.c_str(), LoadAverage().c_str());
    std::printf("  the tick: %.3f ms on 1 thread, %.3f ms on %d\n", tick1, tickAll, all);
    const double drag1 = ms("BM_DragMove/" + circles + "/1");
    const double dragAll = ms("BM_DragMove/" + circles + "/" + std::to_string(all));
    std::printf("  a mouse move of a drag, the window redrawn: %.3f ms on 1 thread (%.2fx the tick), %.3f ms on %d "
                "(%.2fx; at most 16 ms)\n",
                drag1, drag1 / tick1, dragAll, all, dragAll / tickAll);
    const auto against = [&](const char* label, double value, const char* target) {
        std::printf("  %s: %.4f ms, %.3gx the tick on 1 thread, %.3gx on %d%s\n", label, value, value / tick1,
                    value / tickAll, all, target);
    };
    against("a whole copy of the scene", ms("BM_SceneCopy/" + circles), "");
    against("one circle's edit done and undone", ms("BM_OneCircleStep/" + circles), " (at most 0.1x)");
    against("Fill -- done and undone as a scene step", ms("BM_SceneStep/" + circles), "");
    const double stepBytes = reporter.Median("BM_OneCircleStep/" + circles + "/real_time", "step_bytes");
    const double sceneBytes = reporter.Median("BM_OneCircleStep/" + circles + "/real_time", "scene_bytes");
    std::printf("  the one-circle step keeps %.0f bytes beside the scene's %.0f: %.2g of it (at most 0.1)\n",
                stepBytes, sceneBytes, stepBytes / sceneBytes);
    return 0;
}
