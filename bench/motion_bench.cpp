// One animation tick as the batch tool lets a timer period pass: the
// surface cleared, the handler, the drawing it records finished, and the
// window's paint of the surface onto the screen, on one thread and on every
// core, with the medians' ratios and the targets printed after the runs.

#include "raster/canvas.h"
#include "scene/scene.h"
#include "raster/ellipse_recording.h"
#include "raster/scene_painting.h"
#include "raster/view_transform.h"
#include "bench_summary.h"
#include "machine_ceiling.h"
#include "ticking_window.h"
#include "threads/worker_pool.h"
#include "tools/frozen_time.h"

#include <QApplication>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The zoomed tick's view: 7.3 times about a point inside the pattern.
constexpr double kZoom = 7.3;
constexpr double kZoomX = kMiddleX + 40;
constexpr double kZoomY = kMiddleY - 25;

// How the zoomed tick's view is had: through the window's view, or with every
// circle scaled so beforehand and drawn at actual size (the same circles on
// the screen, what the view costs left out).
enum class Zooming { View, Prescaled };

// The ticking window of `count` circles, zoomed by `zoom` as `zooming` says.
TickingWindow TickScene(std::size_t count, bool pathMode, Spread spread, double zoom = 1,
                        Zooming zooming = Zooming::View) {
    Scene scene = TickedScene(count, spread, pathMode);
    if (zooming == Zooming::Prescaled)
        for (circle& c : scene.circles)
            c = ScaledAbout(c, zoom, kZoomX, kZoomY);
    if (zoom != 1 && zooming == Zooming::View)
        return TickingWindow(std::move(scene), ZoomedAbout(ViewTransform{}, zoom, kZoomX, kZoomY));
    return TickingWindow(std::move(scene));
}

// Arguments: the circle count and the thread count.
void RunTicks(benchmark::State& state, bool pathMode, Spread spread, double zoom = 1,
              Zooming zooming = Zooming::View) {
    WorkerPool::Shared().SetThreads(static_cast<int>(state.range(1)));
    TickingWindow scene = TickScene(static_cast<std::size_t>(state.range(0)), pathMode, spread, zoom, zooming);
    for (auto _ : state)
        scene.Tick();
}

void BM_MoverTick(benchmark::State& state) { RunTicks(state, false, Spread::Middle); }
void BM_UnpaintedMoverTick(benchmark::State& state) {
    WorkerPool::Shared().SetThreads(static_cast<int>(state.range(1)));
    TickingWindow scene = TickScene(static_cast<std::size_t>(state.range(0)), false, Spread::Middle);
    for (auto _ : state)
        scene.TickUnpainted();
}
void BM_PathTick(benchmark::State& state) { RunTicks(state, true, Spread::Middle); }
void BM_SmallMoverTick(benchmark::State& state) { RunTicks(state, false, Spread::Window); }
void BM_ZoomedMoverTick(benchmark::State& state) { RunTicks(state, false, Spread::Middle, kZoom); }
void BM_PrescaledMoverTick(benchmark::State& state) {
    RunTicks(state, false, Spread::Middle, kZoom, Zooming::Prescaled);
}

// The drawing of the tick alone: its circles (the movers left out) recorded
// once as the canvas cuts the surface into range(1) bands, then each tick the
// surface cleared and drawn band by band on range(2) threads. On one thread,
// what the bands cost beyond one band is work that the threads share and one
// thread does not have: a circle is set up again in every band it crosses. On
// every thread, against the tick: what the tick adds to the same drawing
// (its records made on other cores just before); and the bands' times
// summed against one thread's, what drawing them together costs each thread.
void BM_TickDrawingInBands(benchmark::State& state) {
    WorkerPool::Shared().SetThreads(1);
    TickingWindow scene = TickScene(static_cast<std::size_t>(state.range(0)), false, Spread::Middle);
    QImage& image = scene.Surface();
    const PixelSurface surface{reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                               int(image.bytesPerLine() / 4)};
    EllipseRecording recording(
        EllipseRecording::BandsOf(image.width(), image.height(), static_cast<int>(state.range(1))));
    PaintedColours colours;
    for (auto c = scene.Circles().begin() + 2; c != scene.Circles().end(); ++c)
        RecordCircle(recording, colours, *c);
    const EllipseRecording::Bands& layout = recording.Layout();
    const auto drawBand = [&](std::size_t band) {
        const std::size_t first = band * std::size_t(layout.bandRows);
        const std::size_t end = std::min(first + std::size_t(layout.bandRows), std::size_t(surface.height));
        std::fill(surface.bits + first * std::size_t(surface.stride), surface.bits + end * std::size_t(surface.stride),
                  0xFFFFFFFFu);
        recording.DrawBand(surface, int(band));
    };
    WorkerPool::Shared().SetThreads(static_cast<int>(state.range(2)));
    std::atomic<std::int64_t> bandsTime{0};
    for (auto _ : state) {
        WorkerPool::Shared().Run(std::size_t(layout.count), [&](std::size_t band) {
            const auto start = std::chrono::steady_clock::now();
            drawBand(band);
            bandsTime += std::chrono::nanoseconds(std::chrono::steady_clock::now() - start).count();
        });
        benchmark::DoNotOptimize(surface.bits[0]);
    }
    state.counters["bands_us"] = benchmark::Counter(double(bandsTime) / 1000, benchmark::Counter::kAvgIterations);
}

// Timed by the clock on the wall: the workers' share counts too.
void Register(const char* name, void (*run)(benchmark::State&), long circles, int threads) {
    benchmark::RegisterBenchmark(name, run)->Args({circles, threads})->UseRealTime()->Unit(benchmark::kMicrosecond);
}

std::string Name(const char* benchmark, long circles, int threads) {
    return std::string(benchmark) + "/" + std::to_string(circles) + "/" + std::to_string(threads) + "/real_time";
}

// 1, 2, 4, 8 .. below `all`, then `all`.
std::vector<int> ThreadCurve(int all) {
    std::vector<int> counts;
    for (int threads = 1; threads < all; threads *= 2)
        counts.push_back(threads);
    counts.push_back(all);
    return counts;
}

}  // namespace

int main(int argc, char** argv) {
    // The window needs no screen: its surface is an image.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (!InitializeWithRepetitions(argc, argv))
        return 1;

    const int all = DefaultThreadCount();
    for (const int threads : {1, all}) {
        // No circles but the movers: the clearing, the paint and the tick's own steps.
        Register("BM_MoverTick", BM_MoverTick, 0, threads);
        for (const long circles : {3000L, 6000L}) {
            Register("BM_MoverTick", BM_MoverTick, circles, threads);
            Register("BM_PathTick", BM_PathTick, circles, threads);
        }
        for (const long circles : {100000L, 1000000L})
            Register("BM_SmallMoverTick", BM_SmallMoverTick, circles, threads);
        Register("BM_ZoomedMoverTick", BM_ZoomedMoverTick, 6000, threads);
        Register("BM_PrescaledMoverTick", BM_PrescaledMoverTick, 6000, threads);
        Register("BM_UnpaintedMoverTick", BM_UnpaintedMoverTick, 6000, threads);
    }
    const int allBands = Canvas::kBandsPerThread * all;
    for (const auto& [bands, threads] : {std::pair<int, int>{1, 1}, {allBands, 1}, {allBands, all}})
        benchmark::RegisterBenchmark("BM_TickDrawingInBands", BM_TickDrawingInBands)
            ->Args({6000, bands, threads})
            ->UseRealTime()
            ->Unit(benchmark::kMicrosecond);
    for (const MachineWork work : {MachineWork::Arithmetic, MachineWork::CacheWalk})
        for (const int threads : {1, all})
            benchmark::RegisterBenchmark("BM_Machine", BM_Machine)
                ->Args({long(work), threads})
                ->UseRealTime()
                ->Unit(benchmark::kMicrosecond);
    // The 6000-circle tick on the counts between, to show where it stops
    // gaining from more threads.
    const std::vector<int> curve = ThreadCurve(all);
    for (const int threads : curve)
        if (threads != 1 && threads != all)
            Register("BM_MoverTick", BM_MoverTick, 6000, threads);

    const std::string loadAtStart = LoadAverage();
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const auto ms = [&](const char* benchmark, long circles, int threads) {
        return reporter.Median(Name(benchmark, circles, threads)) / 1000;
    };
    std::printf("\nMedians of the repetitions, on %d cores; one thread against %s; %s at the start, %s at "
                "the end:\n",
                CoreCount(), ThreadsAndCores(all).c_str(), loadAtStart.c_str(), LoadAverage().c_str());
    for (const auto& [benchmark, label] :
         {std::pair<const char*, const char*>{"BM_MoverTick", "mover tick"}, {"BM_PathTick", "path tick"}}) {
        for (const long circles : {3000L, 6000L})
            std::printf("  %s, %ld circles: %.3f ms on 1 thread, %.3f ms on %d: %.2fx (at least %dx)\n", label,
                        circles, ms(benchmark, circles, 1), ms(benchmark, circles, all), all,
                        ms(benchmark, circles, 1) / ms(benchmark, circles, all),
                        circles == 6000 ? 6 : 3);
    }
    std::printf("  mover tick without circles (clearing, paint): %.3f ms on 1 thread, %.3f ms on %d\n",
                ms("BM_MoverTick", 0, 1), ms("BM_MoverTick", 0, all), all);
    for (const auto& [circles, target] : {std::pair<long, double>{100000, 5}, {1000000, 50}})
        std::printf("  small mover tick, %ld circles: %.3f ms on 1 thread, %.3f ms on %d (at most %.0f ms)\n",
                    circles, ms("BM_SmallMoverTick", circles, 1), ms("BM_SmallMoverTick", circles, all), all, target);
    for (const int threads : {1, all})
        std::printf("  mover tick, 6000 circles, zoomed %.1fx: %.3f ms on %d thread%s, %.2fx the tick at actual size "
                    "(at most 1.5x)\n",
                    kZoom, ms("BM_ZoomedMoverTick", 6000, threads), threads, threads == 1 ? "" : "s",
                    ms("BM_ZoomedMoverTick", 6000, threads) / ms("BM_MoverTick", 6000, threads));
    for (const int threads : {1, all})
        std::printf("  the same circles scaled beforehand, at actual size: %.3f ms on %d thread%s, %.2fx the tick "
                    "at actual size\n",
                    ms("BM_PrescaledMoverTick", 6000, threads), threads, threads == 1 ? "" : "s",
                    ms("BM_PrescaledMoverTick", 6000, threads) / ms("BM_MoverTick", 6000, threads));
    // The paint runs on the window's thread alone: with the rest of the tick
    // shared perfectly, the ratio could reach at most this.
    const double paint1 = ms("BM_MoverTick", 6000, 1) - ms("BM_UnpaintedMoverTick", 6000, 1);
    const double paintAll = ms("BM_MoverTick", 6000, all) - ms("BM_UnpaintedMoverTick", 6000, all);
    std::printf("  mover tick, 6000 circles, not put on the screen: %.3f ms on 1 thread, %.3f ms on %d: %.2fx; "
                "the paint %.3f ms and %.3f ms, so at best %.2fx with the paint\n",
                ms("BM_UnpaintedMoverTick", 6000, 1), ms("BM_UnpaintedMoverTick", 6000, all), all,
                ms("BM_UnpaintedMoverTick", 6000, 1) / ms("BM_UnpaintedMoverTick", 6000, all), paint1, paintAll,
                ms("BM_MoverTick", 6000, 1) / (paintAll + ms("BM_UnpaintedMoverTick", 6000, 1) / all));
    const auto drawing = [&](int bands, int threads) {
        return reporter.Median("BM_TickDrawingInBands/6000/" + std::to_string(bands) + "/" + std::to_string(threads) +
                               "/real_time") /
               1000;
    };
    std::printf("  the tick's drawing alone, 6000 circles: on 1 thread in one band %.3f ms, in the %d bands of %d "
                "threads %.3f ms (%.2fx: the work the threads share); on %d threads %.3f ms (%.2fx one thread in "
                "one band)\n",
                drawing(1, 1), allBands, all, drawing(allBands, 1), drawing(allBands, 1) / drawing(1, 1), all,
                drawing(allBands, all), drawing(1, 1) / drawing(allBands, all));
    const auto bandsTime = [&](int threads) {
        return reporter.Median("BM_TickDrawingInBands/6000/" + std::to_string(allBands) + "/" + std::to_string(threads) +
                                   "/real_time",
                               "bands_us") /
               1000;
    };
    std::printf("  the same bands' times summed: %.3f ms on %d threads against %.3f ms on 1 (%.2fx: what drawing "
                "them together costs each thread)\n",
                bandsTime(all), all, bandsTime(1), bandsTime(all) / bandsTime(1));
    const auto machineName = [&](MachineWork work, int threads) {
        return "BM_Machine/" + std::to_string(int(work)) + "/" + std::to_string(threads) + "/real_time";
    };
    const auto machine = [&](MachineWork work) {
        return all * reporter.Median(machineName(work, 1)) / reporter.Median(machineName(work, all));
    };
    std::printf("  the machine itself, a part of about 0.3 ms on each thread in one fork-join against one thread "
                "alone: arithmetic %.2fx, a walk through %zu KiB of each thread's own %.2fx on %d threads (what the "
                "cores give together at the moment, for work that stays in each core)\n",
                machine(MachineWork::Arithmetic), kWalkBytes / 1024, machine(MachineWork::CacheWalk), all);
    for (const auto& [work, label] : {std::pair<MachineWork, const char*>{MachineWork::Arithmetic, "arithmetic"},
                                      {MachineWork::CacheWalk, "the walk"}}) {
        const double alone = reporter.Median(machineName(work, 1), "part_us");
        const double together = reporter.Median(machineName(work, all), "part_us");
        const double slowest = reporter.Median(machineName(work, all), "slowest_part_us");
        std::printf("    %s: a part takes %.0f us alone, %.0f us on average with the other threads (%.2fx), the "
                    "slowest of them %.0f us (%.2fx the average)\n",
                    label, alone, together, together / alone, slowest, slowest / together);
    }
    // The 6000-circle tick's ceiling from its parts in this run: what runs on
    // the window's thread alone (the tick without circles), and the rest of
    // the one-thread tick shared perfectly, its drawing counted with what the
    // bands add and what drawing them together costs; then as much of that
    // as the machine's cores give in a fork-join of arithmetic, and of the
    // walk through each core's own cache (the tick does some of each).
    const double alone = ms("BM_MoverTick", 0, all);
    const double oneThread = ms("BM_MoverTick", 6000, 1);
    const double sharedDrawing = drawing(allBands, 1) * (bandsTime(all) / bandsTime(1));
    const double ceiling = alone + (oneThread - alone - drawing(1, 1) + sharedDrawing) / all;
    std::printf("  the mover tick's ceiling, 6000 circles, from these parts: %.3f ms alone on the window's thread, the "
                "rest shared perfectly with the drawing's %.3f ms on 1 thread counted as %.3f ms: %.3f ms on %d, "
                "%.2fx; with the machine's share of its cores in arithmetic %.2fx, in the walk %.2fx\n",
                alone, drawing(1, 1), sharedDrawing, ceiling, all, oneThread / ceiling,
                oneThread / ceiling * machine(MachineWork::Arithmetic) / all,
                oneThread / ceiling * machine(MachineWork::CacheWalk) / all);
    std::printf("  mover tick, 6000 circles, by threads:");
    for (const int threads : curve)
        std::printf(" %d: %.3f ms (%.2fx)", threads, ms("BM_MoverTick", 6000, threads),
                    ms("BM_MoverTick", 6000, 1) / ms("BM_MoverTick", 6000, threads));
    std::printf("\n");
    benchmark::Shutdown();
    return 0;
}
