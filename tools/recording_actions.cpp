// The actions that write pictures: png, frames, gif, svg and render.

#include "tools/batch_actions.h"

#include "app/Unit1.h"
#include "export/gif_recording.h"
#include "export/video_recording.h"
#include "scene/scene_writing.h"
#include "text/conversions.h"
#include "export/png_encoding.h"
#include "export/recording_loop.h"
#include "export/still_rendering.h"
#include "export/svg_writing.h"
#include "io/replacing_file.h"
#include "io/temporary_names.h"
#include "text/exceptions.h"
#include "threads/ordered_workers.h"
#include "threads/worker_pool.h"
#include "ui/application.h"
#include "export/frame_copies.h"
#include "tools/progress_meter.h"
#include "tools/script_arguments.h"

#include <QImage>
#include <QSize>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace {

std::string FrameName(const std::string& folder, std::uint64_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05llu.png", static_cast<unsigned long long>(number));
    return folder + name;
}

// The files a `frames` recording has written so far, on any encoder: a
// recording that fails takes them away again, so that it leaves no frame
// of its own (as a failed gif leaves no file).
class WrittenFrames {
public:
    void Add(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        names_.push_back(name);
    }
    void RemoveAll() {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const std::string& name : names_)
            std::remove(name.c_str());
        names_.clear();
    }

private:
    std::mutex mutex_;
    std::vector<std::string> names_;
};

}  // namespace

namespace {

// What every picture written carries: the scene as "Save" would write it.
std::string PictureScene(const Scene& scene) {
    return SceneText(scene, DecimalSeparator(), WorkerPool::Shared());
}

}  // namespace

const QImage& BatchActions::Shown() const {
    const QImage& surface = *form_.Canvas()->Surface();
    // A window whose surface could not be allocated has none.
    if (surface.isNull() && form_.ClientWidth() > 0 && form_.ClientHeight() > 0)
        throw Exception("Out of memory");
    return surface;
}

QSize BatchActions::ShownArea() const {
    Shown();  // a window without a surface has no picture
    return {form_.ClientWidth(), form_.ClientHeight()};
}

ViewFit BatchActions::DrawingAreaFit(int width, int height) const {
    const QSize area = ShownArea();
    return FitView(SceneRect{0, 0, double(area.width()), double(area.height())}, width, height);
}

// The live window as a recording's source: each tick a timer period the
// window handles as the script's tick does, each picture what the window shows.
class BatchActions::ShownFrames : public FrameSource {
public:
    explicit ShownFrames(BatchActions& actions) : actions_(actions) {}
    void Tick() override { actions_.LetTimerPeriodsPass(1); }
    const QImage& Picture() override { return actions_.Shown(); }

private:
    BatchActions& actions_;
};

void BatchActions::Record(std::uint64_t count, const FrameJobs& jobs) {
    ShownFrames source(*this);
    ProgressMeter progress(count, errors_, showProgress_);
    RecordFrames(source, count, WorkerPool::Shared(), jobs, [&progress](std::uint64_t frame) {
        progress.Done(frame);
        return true;
    });
    progress.Finish();
}

void BatchActions::Png(const ScriptAction& action) {
    // A failure is reported as the viewer reports one, in its error box.
    Application->HandleEvent([&] { WriteWholeFile(*action.text, EncodePng(Shown(), PictureScene(form_.scene))); });
}

void BatchActions::Frames(const ScriptAction& action) {
    const std::string folder = *action.text;
    Application->HandleEvent([&] {
        // A folder that is missing or cannot be written is found before any
        // tick: the first frame's file is opened and discarded. The frames'
        // names are made up here, so a link found under one is refused.
        ReplacingFile(FrameName(folder, 1), ReplacingFile::Name::MadeUp).Open();
        RemoveLeftoversIn(folder + "/");
        WrittenFrames written;
        // Every frame carries the scene the recording starts from, which
        // plays the frames again.
        const PngSceneChunk scene = ScenePngChunk(PictureScene(form_.scene));
        try {
            Record(action.count, [&folder, &written, &scene](const FrameCopies::Frame& image,
                                                             const FrameCopies::Frame&, std::uint64_t frame) {
                return OrderedWorkers::Job([image, name = FrameName(folder, frame), &written, &scene] {
                    WriteWholeFile(name, EncodePng(*image, scene), ReplacingFile::Name::MadeUp);
                    written.Add(name);
                    return OrderedWorkers::Delivery();
                });
            });
        } catch (...) {
            written.RemoveAll();
            throw;
        }
    });
}

void BatchActions::Gif(const ScriptAction& action) {
    Application->HandleEvent([&] {
        GifRecording gif(*action.text, Shown().width(), Shown().height(), action.delay, PictureScene(form_.scene));
        Record(action.count, gif.Jobs());
        gif.Commit();
        // Only a file that was written has frames to speak of.
        if (gif.Approximated())
            errors_ << "orbivane-batch: a frame of " << *action.text
                    << " has more than 256 colours; its pixels show the nearest of its 256 most frequent" << std::endl;
    });
}

void BatchActions::Video(const ScriptAction& action) {
    Application->HandleEvent([&] {
        VideoSettings settings;
        settings.format = *VideoFormatOfName(*action.text);
        settings.framesPerSecond = action.framesPerSecond;
        settings.size = action.scale == 2 ? VideoSize::Doubled : VideoSize::FramePixels;
        VideoRecording video(*action.text, settings, Shown().width(), Shown().height());
        Record(action.count, video.Jobs());
        video.Commit();
    });
}

void BatchActions::Svg(const ScriptAction& action) {
    Application->HandleEvent([&] {
        const int width = ShownArea().width();
        const int height = ShownArea().height();
        WriteWholeFile(*action.text, SceneSvg(form_.scene.circles, form_.scene.windowColour,
                                              DrawingAreaFit(width, height), width, height, PictureScene(form_.scene)));
    });
}

void BatchActions::Render(const ScriptAction& action) {
    Application->HandleEvent([&] {
        const ViewFit view = action.region ? FitView(*action.region, action.width, action.height)
                                           : DrawingAreaFit(action.width, action.height);
        if (HasExtension(*action.text, ".svg"))
            WriteWholeFile(*action.text, SceneSvg(form_.scene.circles, form_.scene.windowColour, view, action.width,
                                                  action.height, PictureScene(form_.scene)));
        else
            WriteWholeFile(*action.text, EncodePng(RenderStill(form_.scene.circles, form_.scene.windowColour, view,
                                                               action.width, action.height, WorkerPool::Shared()),
                                                   PictureScene(form_.scene)));
    });
}
