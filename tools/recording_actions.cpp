// The actions that write pictures: png, frames, gif, svg and render.

#include "tools/batch_actions.h"

#include "app/Unit1.h"
#include "export/gif_encoding.h"
#include "export/png_encoding.h"
#include "export/still_rendering.h"
#include "export/svg_writing.h"
#include "ui/application.h"
#include "threads/ordered_workers.h"
#include "io/replacing_file.h"
#include "io/temporary_names.h"
#include "threads/worker_pool.h"
#include "tools/frame_copies.h"
#include "tools/progress_meter.h"
#include "tools/script_arguments.h"

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// The machine's threads shared out for a recording: a third encode, each
// with two frames under way (enough to ride out an uneven frame while
// keeping memory small), and the rest move and draw the next frame. Sharing
// them out, rather than adding encoders beside a full pool, keeps the pool's
// threads, which spin between ticks, from taking the encoders' cores.
struct RecordingThreads {
    int pool;
    int encoders;
};

RecordingThreads ShareThreads(int threads) {
    const int encoders = std::max(1, threads / 3);
    return {std::max(1, threads - encoders), encoders};
}

// The pool's threads lent to a recording's encoders, given back at the end.
class LentThreads {
public:
    explicit LentThreads(int poolThreads) : kept_(WorkerPool::Shared().Threads()) {
        WorkerPool::Shared().SetThreads(poolThreads);
    }
    ~LentThreads() { WorkerPool::Shared().SetThreads(kept_); }
    LentThreads(const LentThreads&) = delete;
    LentThreads& operator=(const LentThreads&) = delete;

private:
    const int kept_;
};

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

}  // namespace

const QImage& BatchActions::Shown() const { return *form_.Canvas()->Surface(); }

ViewFit BatchActions::DrawingAreaFit(int width, int height) const {
    const SceneRect area{0, 0, static_cast<double>(Shown().width()), static_cast<double>(Shown().height())};
    return FitView(area, width, height);
}

template <typename MakeJob>
void BatchActions::Record(std::uint64_t count, MakeJob makeJob) {
    const RecordingThreads threads = ShareThreads(WorkerPool::Shared().Threads());
    const LentThreads lent(threads.pool);
    OrderedWorkers encoders(threads.encoders, 2 * static_cast<std::size_t>(threads.encoders));
    ProgressMeter progress(count, errors_, showProgress_);
    FrameCopies copies;
    QImage previous;
    for (std::uint64_t frame = 1; frame <= count; ++frame) {
        LetTimerPeriodsPass(1);
        // A copy of its own, so the next tick draws on the window's surface
        // while the encoders read this one.
        QImage image = copies.CopyOf(Shown());
        encoders.Submit(makeJob(image, previous, frame));
        previous = std::move(image);
        progress.Done(frame);
    }
    encoders.Finish();
    progress.Finish();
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
        Record(action.count, [&folder](const QImage& image, const QImage&, std::uint64_t frame) {
            return [image, name = FrameName(folder, frame)] {
                WriteWholeFile(name, EncodePng(image), ReplacingFile::Name::MadeUp);
                return OrderedWorkers::Delivery();
            };
        });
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
        Record(action.count, [&](const QImage& image, const QImage& previous, std::uint64_t) {
            return [&, image, previous, delay = action.delay] {
                return OrderedWorkers::Delivery([&, frame = EncodeGifFrame(image, previous, delay)] {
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
        const int width = Shown().width();
        const int height = Shown().height();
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
