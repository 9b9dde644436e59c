// Cost of one animation tick against drawing the circles it draws.
//
// Each iteration runs one tick (timed as the benchmark's time) and then draws
// the very circles the tick has just drawn, with DrawCircle on each: the
// counters give both in microseconds and their ratio, measured in the same run.

#include "app/Unit1.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

// Two mirrors through the fixed points (504, 189) and (2504, 189), 1.5 degrees
// apart: each tick turns the plane by 3 degrees about a point in the middle
// of the window, so the circles stay in view tick after tick.
const circle kMirror0(1504, 189, 1000);
const circle kMirror1(1504, 215.1859, 1000.3428);

class TickScene {
public:
    TickScene(std::size_t count, bool pathMode) : window_(std::make_unique<TForm1>(nullptr)) {
        window_->DoCreate();
        window_->circles.push_back(kMirror0);
        window_->circles.push_back(kMirror1);
        std::mt19937 random(20240601);
        std::uniform_real_distribution<double> angle(0, 6.283185307179586);
        std::uniform_real_distribution<double> distance(0, 1);
        std::uniform_real_distribution<double> radius(1, 60);
        for (std::size_t i = 0; i < count; ++i) {
            const double a = angle(random);
            const double d = 180 * std::sqrt(distance(random));
            circle c(504 + d * std::cos(a), 189 + d * std::sin(a), radius(random));
            c.colour = static_cast<TColor>(random() & 0xFFFFFF);
            c.fill = i % 4 == 0;
            if (pathMode)
                c.path = i % 2 == 0 ? "0101" : "1010";
            window_->circles.push_back(c);
        }
        window_->pathTotal = pathMode ? 7 : 0;
        // "go" twice: the movers copied from the list, the timer on, and no
        // clearing at each tick.
        window_->ToolButton1Click(nullptr);
        window_->ToolButton1Click(nullptr);
    }

    void Tick() { window_->TimeMoving(nullptr); }

    // What the tick drew: every circle but the two mirrors.
    void DrawMovedCircles() {
        for (std::size_t i = 2; i < window_->circles.size(); ++i)
            window_->DrawCircle(window_->circles[i]);
    }

private:
    std::unique_ptr<TForm1> window_;
};

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void RunTicks(benchmark::State& state, bool pathMode) {
    TickScene scene(static_cast<std::size_t>(state.range(0)), pathMode);
    double tickTotal = 0;
    double drawTotal = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        scene.Tick();
        const Clock::time_point ticked = Clock::now();
        scene.DrawMovedCircles();
        const Clock::time_point drawn = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(ticked - start).count());
        tickTotal += Microseconds(ticked - start);
        drawTotal += Microseconds(drawn - ticked);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["tick_us"] = tickTotal / iterations;
    state.counters["draw_alone_us"] = drawTotal / iterations;
    state.counters["tick_per_draw"] = tickTotal / drawTotal;
    state.counters["draw_share"] = drawTotal / tickTotal;
}

void BM_MoverTick(benchmark::State& state) { RunTicks(state, false); }
void BM_PathTick(benchmark::State& state) { RunTicks(state, true); }

BENCHMARK(BM_MoverTick)->Arg(3000)->Arg(6000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathTick)->Arg(3000)->Arg(6000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The window needs no screen: its surface is an image.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
