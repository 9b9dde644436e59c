// The actions that write pictures: png, frames, gif, svg and render.

#include "tools/batch_actions.h"

#include "app/Unit1.h"
#include "export/gif_encoding.h"
#include "export/png_encoding.h"
#include "export/still_rendering.h"
#include "export/svg_writing.h"
#include "io/replacing_file.h"
#include "io/temporary_names.h"
#include "text/exceptions.h"
#include "threads/ordered_workers.h"
#include "threads/worker_pool.h"
#include "ui/application.h"
#include "tools/frame_copies.h"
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

// The frames a recording keeps at most, in bytes: those under way on the
// encoders, the one before them and the one being copied (three frames at
// the least, when each is larger than a third of this).
constexpr std::size_t kFrameBytesInFlight = std::size_t(256) << 20;

void WriteWholeFile(const std::string& path, const std::string& bytes,
                    ReplacingFile::Name name = ReplacingFile::Name::Chosen) {
    ReplacingFile file(path, name);
    file.Open();
    file.Write(bytes.data(), bytes.size());
    file.Commit();
}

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

template <typename MakeJob>
void BatchActions::Record(std::uint64_t count, MakeJob makeJob) {
    try {
        WorkerPool& pool = WorkerPool::Shared();
        // A third of the threads encode, the rest move and draw the next
        // frame.
        const int encoderThreads = std::max(1, pool.Threads() / 3);
        const std::size_t underWay =
            FramesUnderWay(static_cast<std::size_t>(Shown().sizeInBytes()), kFrameBytesInFlight, encoderThreads);
        FrameCopies copies;
        // Every buffer the recording will need, so that a recording short
        // of memory fails before it writes its first frame.
        copies.Reserve(Shown(), static_cast<std::size_t>(std::min<std::uint64_t>(count, underWay + 2)));
        OrderedWorkers encoders(pool, encoderThreads, underWay);
        ProgressMeter progress(count, errors_, showProgress_);
        FrameCopies::Frame previous;
        for (std::uint64_t frame = 1; frame <= count; ++frame) {
            LetTimerPeriodsPass(1);
            // A copy of its own, so the next tick draws on the window's
            // surface while the encoders read this one.
            FrameCopies::Frame image = copies.CopyOf(Shown());
            encoders.Submit(makeJob(image, previous, frame));
            previous = std::move(image);
            progress.Done(frame);
        }
        encoders.Finish();
        progress.Finish();
    } catch (const std::bad_alloc&) {
        throw Exception("Out of memory");
    }
}

void BatchActions::Png(const ScriptAction& action) {
    // A failure is reported as the viewer reports one, in its error box.
    Application->HandleEvent([&] { WriteWholeFile(*action.text, EncodePng(Shown())); });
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
        try {
            Record(action.count, [&folder, &written](const FrameCopies::Frame& image, const FrameCopies::Frame&,
                                                     std::uint64_t frame) {
                return [image, name = FrameName(folder, frame), &written] {
                    WriteWholeFile(name, EncodePng(*image), ReplacingFile::Name::MadeUp);
                    written.Add(name);
                    return OrderedWorkers::Delivery();
                };
            });
        } catch (...) {
            written.RemoveAll();
            throw;
        }
    });
}

void BatchActions::Gif(const ScriptAction& action) {
    Application->HandleEvent([&] {
        bool approximated = false;
        ReplacingFile file(*action.text);
        file.Open();
        const auto write = [&file](const std::string& bytes) { file.Write(bytes.data(), bytes.size()); };
        write(GifHeader(Shown().width(), Shown().height()));
        // Each frame is encoded against the one before on any encoder; the
        // pieces are written in frame order.
        Record(action.count, [&](const FrameCopies::Frame& image, const FrameCopies::Frame& previous, std::uint64_t) {
            return [&, image, previous, delay = action.delay] {
                static const QImage kNoFrame;
                return OrderedWorkers::Delivery([&, frame = EncodeGifFrame(*image, previous ? *previous : kNoFrame,
                                                                            delay)] {
                    write(frame.bytes);
                    approximated = approximated || frame.approximated;
                });
            };
        });
        write(GifTrailer());
        file.Commit();
        // Only a file that was written has frames to speak of.
        if (approximated)
            errors_ << "orbivane-batch: a frame of " << *action.text
                    << " has more than 256 colours; its pixels show the nearest of its 256 most frequent" << std::endl;
    });
}

void BatchActions::Svg(const ScriptAction& action) {
    Application->HandleEvent([&] {
        const int width = ShownArea().width();
        const int height = ShownArea().height();
        WriteWholeFile(*action.text, SceneSvg(form_.circles, form_.Color(), DrawingAreaFit(width, height), width,
                                               height));
    });
}

void BatchActions::Render(const ScriptAction& action) {
    Application->HandleEvent([&] {
        const ViewFit view = action.region ? FitView(*action.region, action.width, action.height)
                                           : DrawingAreaFit(action.width, action.height);
        if (HasExtension(*action.text, ".svg"))
            WriteWholeFile(*action.text,
                           SceneSvg(form_.circles, form_.Color(), view, action.width, action.height));
        else
            WriteWholeFile(*action.text, EncodePng(RenderStill(form_.circles, form_.Color(), view, action.width,
                                                                action.height)));
    });
}
