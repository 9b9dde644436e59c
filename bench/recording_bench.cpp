// Cost of recording against the ticks alone: 200 timer periods of a scene of
// 6000 circles run through the batch tool's own actions, once as "tick 200",
// once as "frames DIR 200" (a PNG per frame) and once as "gif PATH 200". Each
// iteration measures the ticks alone and the recording from the same start,
// so the counters give both (medians over the iterations) and the median of
// their ratios from the same run; gif_bytes is the size of the GIF written.
// The video rows record the same ticks as "video PATH 200" (MP4 and WebM, at
// the frames' own pixels and doubled) beside "gif PATH 200" from the same
// start in each iteration: their times, sizes and ratios, for the 6000
// circles ("dense") and for the spiral example ("spiral"); the route users
// take without it, "frames" then the ffmpeg program (x264 at CRF 18, when
// installed), beside the MP4; and the peak memory of a fresh batch process
// recording 200, 2000 and 20,000 ticks of the spiral as MP4, beside one that
// only ticks as long, which stays the same however many ticks.
// The files go to a memory file system where there is one (/dev/shm): the
// syncs of a disk, the same whatever the encoders do, would swamp the
// measurement.

#include "app/Unit1.h"
#include "app/Unit3.h"
#include "export/gif_encoding.h"
#include "export/png_encoding.h"
#include "ui/application.h"
#include "text/conversions.h"
#include "tools/batch_actions.h"
#include "tools/frozen_time.h"
#include "tools/script_line.h"
#include "tools/scripted_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <memory>
#include <optional>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrames = 200;
constexpr int kCircles = 6000;

// Two mirrors through (504, 189) and a point far below, 1 degree apart: each
// tick turns the plane by 2 degrees about the middle of the window, so the
// 6000 circles (in twelve colours) stay in view and are all drawn each tick.
std::string SceneText() {
    std::ostringstream text;
    text.precision(17);
    text << "KIRO C++v.1\nglobal\n16777215\nglobal\n1\nglobal\n2\n";
    const auto record = [&text](double x, double y, double r, long colour, bool fill) {
        text << "circle:\n" << r << "\n" << x << "\n" << y << "\n" << colour << "\n" << (fill ? -1 : 0) << "\n";
    };
    // Circles through (504, 189) and (504, 189 + 4000): centres on the line
    // y = 189 + 2000, crossing at 1 degree.
    const double half = 2000, tilt = std::tan(3.14159265358979 / 360) * half;
    record(504, 189 + half, half, 0, false);
    record(504 + tilt, 189 + half, std::hypot(half, tilt), 0, false);
    std::mt19937 random(20241222);
    std::uniform_real_distribution<double> unit(0, 1);
    const long palette[] = {0x4639e6, 0x61a2f4, 0x8f9d2a, 0x534626, 0x6ac4e9, 0x9d7b45,
                            0xec3883, 0x6e00ff, 0x00a0ff, 0x808000, 0x008000, 0x800080};
    for (int i = 0; i < kCircles; ++i) {
        const double angle = 6.283185307179586 * unit(random);
        const double distance = 170 * std::sqrt(unit(random));
        record(504 + distance * std::cos(angle), 189 + distance * std::sin(angle), 1 + 9 * unit(random),
               palette[i % 12], i % 3 == 0);
    }
    return text.str();
}

// The batch tool's window and actions, as orbivane-batch sets them up.
class BatchSession {
public:
    explicit BatchSession(const std::string& scene) : dialogs_(errors_), scene_(scene) {
        InstallDialogSeam(&dialogs_);
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->CreateForm(FormAbout);
        frozen_ = std::make_unique<FrozenTime>(Form1->Timer1->QtTimer());
        Form1->Show();
        actions_ = std::make_unique<BatchActions>(*Form1, *FormAbout, dialogs_, out_, errors_, false);
        actions_->HandlePending();
    }

    ~BatchSession() {
        actions_.reset();
        frozen_.reset();
        Application->DestroyForms();
        InstallDialogSeam(nullptr);
    }

    void Do(const std::string& line) {
        const std::optional<ScriptAction> action = ParseScriptLine(line);
        actions_->Perform(*action);
    }

    // From the loaded scene, "go", then `line` timed. "go" also switches
    // the trails, which a load keeps: a second "go" afterwards switches them
    // back, so that every run starts with the trails as the first did.
    double SecondsFromStart(const std::string& line) {
        Do("load " + scene_);
        Do("go");
        const Clock::time_point start = Clock::now();
        Do(line);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        Do("go");
        return seconds;
    }

    std::string Errors() const { return errors_.str(); }

    // What the window shows, as a recording copies it after each tick.
    QImage Shown() const { return Form1->Canvas()->Surface()->copy(); }

private:
    std::ostringstream out_;
    std::ostringstream errors_;
    ScriptedDialogs dialogs_;
    std::string scene_;
    TApplication application_;
    std::unique_ptr<FrozenTime> frozen_;
    std::unique_ptr<BatchActions> actions_;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void RunRecording(benchmark::State& state, const std::string& kind) {
    QTemporaryDir folder(QDir("/dev/shm").exists() ? "/dev/shm/recording_bench-XXXXXX" : QDir::tempPath() + "/recording_bench-XXXXXX");
    const std::string scene = folder.filePath("scene.kro").toStdString();
    std::ofstream(scene) << SceneText();
    const std::string target = folder.filePath(kind == "gif" ? "recording.gif" : "").toStdString();
    const std::string line = kind == "gif" ? "gif " + target + " " + std::to_string(kFrames)
                                           : "frames " + folder.path().toStdString() + " " + std::to_string(kFrames);
    BatchSession session(scene);
    std::vector<double> ticksAlone, recording, ratios;
    for (auto _ : state) {
        const double ticks = session.SecondsFromStart("tick " + std::to_string(kFrames));
        const double recorded = session.SecondsFromStart(line);
        state.SetIterationTime(recorded);
        ticksAlone.push_back(ticks);
        recording.push_back(recorded);
        ratios.push_back(recorded / ticks);
    }
    if (!session.Errors().empty())
        state.SkipWithError(session.Errors().c_str());
    state.counters["ticks_alone_ms"] = 1000 * Median(ticksAlone);
    state.counters["recording_ms"] = 1000 * Median(recording);
    state.counters["recording_per_ticks"] = Median(ratios);
    if (kind == "gif")
        state.counters["gif_bytes"] = static_cast<double>(QFileInfo(QString::fromStdString(target)).size());
}

// The peak resident size of orbivane-batch run afresh on `script`, in MiB:
// its own memory's high-water mark (VmHWM), read every millisecond while it
// runs. (The rusage a wait returns would not do: Linux keeps a process's
// largest size across exec, and a spawned child starts in this process's
// memory, so it would report this benchmark's own peak.)
double PeakMiBOfBatch(const std::string& script) {
    const char* const arguments[] = {ORBIVANE_BATCH, script.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, ORBIVANE_BATCH, nullptr, nullptr, const_cast<char* const*>(arguments), environ) != 0)
        throw std::runtime_error("orbivane-batch did not start");
    const std::string statusFile = "/proc/" + std::to_string(child) + "/status";
    double peakKiB = 0;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        std::ifstream in(statusFile);
        for (std::string line; std::getline(in, line);)
            if (line.compare(0, 6, "VmHWM:") == 0)
                peakKiB = std::max(peakKiB, std::stod(line.substr(6)));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("orbivane-batch failed");
    return peakKiB / 1024;
}

double Seconds(const std::function<void()>& run) {
    const Clock::time_point start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double FileBytes(const std::string& path) { return static_cast<double>(QFileInfo(QString::fromStdString(path)).size()); }

// The scene of a video row: the 6000 circles, or the spiral example.
std::string VideoScene(const QTemporaryDir& folder, bool dense) {
    if (!dense)
        return std::string(ORBIVANE_EXAMPLES) + "/spiral-four-movers.kro";
    const std::string scene = folder.filePath("scene.kro").toStdString();
    std::ofstream(scene) << SceneText();
    return scene;
}

// Each iteration starts both recordings with the trails in the same state:
// "go" switches them, and every recording starts from a load and a "go".
void RunVideo(benchmark::State& state, const std::string& ending, bool dense, int scale) {
    QTemporaryDir folder(QDir("/dev/shm").exists() ? "/dev/shm/recording_bench-XXXXXX" : QDir::tempPath() + "/recording_bench-XXXXXX");
    const std::string scene = VideoScene(folder, dense);
    const std::string video = folder.filePath("recording." + QString::fromStdString(ending)).toStdString();
    const std::string gif = folder.filePath("recording.gif").toStdString();
    const std::string frames = std::to_string(kFrames);
    BatchSession session(scene);
    std::vector<double> videoSeconds, gifSeconds, ratios;
    for (auto _ : state) {
        const double gifTime = session.SecondsFromStart("gif " + gif + " " + frames);
        const double videoTime =
            session.SecondsFromStart("video " + video + " " + frames + " 25 " + std::to_string(scale));
        state.SetIterationTime(videoTime);
        gifSeconds.push_back(gifTime);
        videoSeconds.push_back(videoTime);
        ratios.push_back(videoTime / gifTime);
    }
    if (!session.Errors().empty())
        state.SkipWithError(session.Errors().c_str());
    state.counters["gif_ms"] = 1000 * Median(gifSeconds);
    state.counters["video_ms"] = 1000 * Median(videoSeconds);
    state.counters["video_per_gif"] = Median(ratios);
    state.counters["gif_bytes"] = FileBytes(gif);
    state.counters["video_bytes"] = FileBytes(video);
    state.counters["video_bytes_per_gif"] = FileBytes(video) / FileBytes(gif);
}

// Arguments: dense (1) or spiral (0), and the scale (1 or 2).
void BM_RecordMp4BesideGif(benchmark::State& state) {
    RunVideo(state, "mp4", state.range(0) == 1, static_cast<int>(state.range(1)));
}
void BM_RecordWebmBesideGif(benchmark::State& state) {
    RunVideo(state, "webm", state.range(0) == 1, static_cast<int>(state.range(1)));
}

// frames, then ffmpeg over the PNGs, against video from the same start.
void BM_FramesThenFfmpegBesideMp4(benchmark::State& state) {
    if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0) {
        state.SkipWithError("the ffmpeg program is not installed");
        return;
    }
    QTemporaryDir folder(QDir("/dev/shm").exists() ? "/dev/shm/recording_bench-XXXXXX" : QDir::tempPath() + "/recording_bench-XXXXXX");
    const std::string scene = VideoScene(folder, state.range(0) == 1);
    const std::string frames = std::to_string(kFrames);
    const std::string route = "ffmpeg -v error -y -framerate 25 -i '" + folder.path().toStdString() +
                              "/frame-%05d.png' -c:v libx264 -crf 18 -pix_fmt yuv420p '" +
                              folder.filePath("route.mp4").toStdString() + "'";
    BatchSession session(scene);
    std::vector<double> routeSeconds, videoSeconds, ratios;
    for (auto _ : state) {
        const double pngs = session.SecondsFromStart("frames " + folder.path().toStdString() + " " + frames);
        const double encoded = Seconds([&route] {
            if (std::system(route.c_str()) != 0)
                throw std::runtime_error("ffmpeg failed");
        });
        const double video =
            session.SecondsFromStart("video " + folder.filePath("recording.mp4").toStdString() + " " + frames);
        state.SetIterationTime(video);
        routeSeconds.push_back(pngs + encoded);
        videoSeconds.push_back(video);
        ratios.push_back(video / (pngs + encoded));
    }
    state.counters["route_ms"] = 1000 * Median(routeSeconds);
    state.counters["video_ms"] = 1000 * Median(videoSeconds);
    state.counters["video_per_route"] = Median(ratios);
}

// The memory of a video recording by its ticks: the peak of a fresh batch
// process recording the spiral example, and of one that only ticks it as
// long. Flat, since frames stream into the encoder.
void BM_VideoMemoryByTicks(benchmark::State& state) {
    QTemporaryDir folder(QDir("/dev/shm").exists() ? "/dev/shm/recording_bench-XXXXXX" : QDir::tempPath() + "/recording_bench-XXXXXX");
    const std::string start = "load " + std::string(ORBIVANE_EXAMPLES) + "/spiral-four-movers.kro\ngo\n";
    const std::string ticks = std::to_string(state.range(0));
    const std::string recording = folder.filePath("record").toStdString();
    std::ofstream(recording) << start << "video " << folder.filePath("memory.mp4").toStdString() << " " << ticks
                             << "\n";
    const std::string ticking = folder.filePath("tick").toStdString();
    std::ofstream(ticking) << start << "tick " << ticks << "\n";
    double recorded = 0, ticked = 0;
    for (auto _ : state) {
        state.SetIterationTime(Seconds([&] { recorded = PeakMiBOfBatch(recording); }));
        ticked = PeakMiBOfBatch(ticking);
    }
    state.counters["peak_MiB"] = recorded;
    state.counters["ticks_alone_peak_MiB"] = ticked;
}

void BM_RecordPngFrames(benchmark::State& state) { RunRecording(state, "frames"); }
void BM_RecordGif(benchmark::State& state) { RunRecording(state, "gif"); }

// One frame's encoding alone, on one thread: two consecutive frames of the
// recording, encoded as a PNG and as a GIF frame over the one before.
void EncodeFrames(benchmark::State& state, bool gif) {
    QTemporaryDir folder;
    const std::string scene = folder.filePath("scene.kro").toStdString();
    std::ofstream(scene) << SceneText();
    BatchSession session(scene);
    session.SecondsFromStart("tick 10");
    const QImage previous = session.Shown();
    session.Do("tick");
    const QImage frame = session.Shown();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string encoded = gif ? EncodeGifFrame(frame, previous, 4).bytes : EncodePng(frame);
        bytes = encoded.size();
        benchmark::DoNotOptimize(encoded.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_EncodePngFrame(benchmark::State& state) { EncodeFrames(state, false); }
void BM_EncodeGifFrame(benchmark::State& state) { EncodeFrames(state, true); }

BENCHMARK(BM_EncodePngFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeGifFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordPngFrames)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordGif)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordMp4BesideGif)
    ->ArgNames({"dense", "scale"})
    ->ArgsProduct({{0, 1}, {1, 2}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordWebmBesideGif)
    ->ArgNames({"dense", "scale"})
    ->ArgsProduct({{0, 1}, {1, 2}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramesThenFfmpegBesideMp4)->ArgName("dense")->Arg(0)->Arg(1)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VideoMemoryByTicks)->Arg(200)->Arg(2000)->Arg(20000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SetDecimalSeparator('.');
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
