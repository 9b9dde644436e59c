#include "app/Unit1.h"

#include "app/drawing_area.h"
#include "app/held_timer.h"
#include "export/gif_recording.h"
#include "export/recording_loop.h"
#include "export/video_recording.h"
#include "scene/scene_writing.h"
#include "text/conversions.h"
#include "motion/scene_tick.h"
#include "text/exceptions.h"
#include "threads/worker_pool.h"
#include "ui/application.h"
#include "ui/device_pixels.h"
#include "ui/picture_dialogs.h"

#include <QImage>
#include <QSize>

#include <memory>
#include <optional>
#include <string>

namespace {

// A copy of the window's scene, its view and its picture (trails included),
// ticked as the window's timer ticks the window: the window the user looks
// at keeps its scene, and its animation goes on from where it was. Real time
// never ticks the copy: its ticks come from the recording alone, however long
// the encoders or the progress dialog take.
class SceneCopyFrames : public FrameSource {
public:
    SceneCopyFrames(TForm1& shown, const DrawingArea& area, bool timerEnabled)
        : scene_(shown.scene),
          running_(shown.running),
          ticking_(timerEnabled && shown.Timer1->Interval() != 0) {
        const QImage& from = *shown.Canvas()->Surface();
        // The drawing area in the surface's device pixels.
        const QSize frame = DeviceSize(QSize(area.width, area.height), from.devicePixelRatio());
        surface_ = from.copy(0, 0, frame.width(), frame.height());
        if (surface_.isNull())
            throw Exception("Out of memory");
        canvas_.emplace(&surface_, shown.canvas->Pool());
        canvas_->SetView(shown.Canvas()->View());
    }

    // One tick as the window's timer delivers it: an error goes to the error
    // box and, as in the window, stops the ticks.
    void Tick() override {
        if (!ticking_)
            return;
        Application->HandleEvent([this] {
            ticking_ = false;
            if (scene_.clearEachTick) {
                canvas_->FillSurface(PlainColour(scene_.windowColour));
                RepaintScene(scene_, *canvas_, running_);
            }
            MoveOneTick(scene_, *canvas_, running_);
            ticking_ = true;
        });
    }

    const QImage& Picture() override { return *canvas_->Surface(); }

private:
    Scene scene_;
    const bool running_;
    bool ticking_;
    QImage surface_;
    std::optional<Canvas> canvas_;
};

// The next ticks of the copy, under the progress dialog, through the
// recording's jobs; true when every tick was recorded. Cancelled, it returns
// without a trace: the frames under way are dropped, and the unfinished file
// is the recording's to discard.
bool RecordTicks(SceneCopyFrames& frames, const RecordingChoice& length, const FrameJobs& jobs) {
    const std::unique_ptr<TaskProgress> progress =
        CurrentPictureDialogSeam().ShowProgress("Recording animation...", length.ticks);
    return RecordFrames(frames, static_cast<std::uint64_t>(length.ticks), WorkerPool::Shared(), jobs,
                        [&progress](std::uint64_t frame) { return progress->Advance(static_cast<int>(frame)); });
}

// A video of the frames for the name's ending (.mp4, .webm), at the rate and
// size chosen; a looping GIF for any other name, carrying the scene it starts
// from.
void Record(TForm1& form, const std::string& path, const RecordingChoice& length, bool timerEnabled) {
    SceneCopyFrames frames(form, DrawingAreaOf(form), timerEnabled);
    const int width = frames.Picture().width();
    const int height = frames.Picture().height();
    if (const std::optional<VideoFormat> format = VideoFormatOfName(path)) {
        VideoSettings settings;
        settings.format = *format;
        settings.framesPerSecond = length.framesPerSecond;
        settings.size = length.doubled ? VideoSize::Doubled : VideoSize::FramePixels;
        VideoRecording video(path, settings, width, height);
        if (RecordTicks(frames, length, video.Jobs()))
            video.Commit();
        return;
    }
    GifRecording gif(path, width, height, length.delay,
                     SceneText(form.scene, DecimalSeparator(), form.Canvas()->Pool()));
    if (RecordTicks(frames, length, gif.Jobs()))
        gif.Commit();
}

}  // namespace

// "Record animation...": the ticks and the delay chosen, then the file. The
// window's own timer is held while the dialogs are open and the recording
// runs, and goes on afterwards as it was.
void TForm1::RecordAnimation(TObject* /*Sender*/) {
    const HeldTimer held(*Timer1);
    const MotionShownWhileHeld motionShown(repaintShowsMotion, running && held.WasEnabled());
    const std::optional<RecordingChoice> length = CurrentPictureDialogSeam().ChooseRecording(nextRecording);
    if (!length)
        return;
    nextRecording = *length;
    if (!SaveDialog3->Execute())
        return;
    Record(*this, SaveDialog3->FileName(), *length, held.WasEnabled());
}
