#include "app/Unit1.h"

#include "app/drawing_area.h"
#include "app/held_timer.h"
#include "export/gif_encoding.h"
#include "io/replacing_file.h"
#include "text/exceptions.h"
#include "threads/ordered_workers.h"
#include "threads/worker_pool.h"
#include "ui/application.h"
#include "ui/device_pixels.h"
#include "ui/picture_dialogs.h"

#include <QImage>
#include <QSize>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>

namespace {

// A hidden main window holding a copy of the window's scene, its view and
// its picture (trails included). The recording ticks the copy with the same
// tick handler the window's timer runs, so the window the user looks at
// keeps its scene, and its animation goes on from where it was.
class RecordingCopy {
public:
    RecordingCopy(TForm1& shown, const DrawingArea& area, bool timerEnabled) : copy_(nullptr) {
        // On the window's screen, the copy draws at its device pixel ratio.
        copy_.Widget()->setScreen(shown.Widget()->screen());
        copy_.DoCreate();
        copy_.circles = shown.circles;
        copy_.snapshot = shown.snapshot;
        std::copy(std::begin(shown.globals), std::end(shown.globals), std::begin(copy_.globals));
        copy_.current = shown.current;
        std::copy(std::begin(shown.movers), std::end(shown.movers), std::begin(copy_.movers));
        copy_.moverCount = shown.moverCount;
        copy_.badNumber = shown.badNumber;
        copy_.secondGlobal = shown.secondGlobal;
        copy_.pathDigit = shown.pathDigit;
        copy_.pathPos = shown.pathPos;
        copy_.pathTotal = shown.pathTotal;
        copy_.forward = shown.forward;
        copy_.clearEachTick = shown.clearEachTick;
        copy_.running = shown.running;
        copy_.workText = shown.workText;
        copy_.Timer1->SetInterval(shown.Timer1->Interval());
        copy_.Timer1->SetEnabled(timerEnabled);
        // Real time never ticks the copy: its ticks come from Tick() alone,
        // however long the encoders or the progress dialog take.
        copy_.Timer1->SetOnTimer(nullptr);
        copy_.SetClientSize(area.width, area.height);
        copy_.SetColor(shown.Color());
        copy_.SetView(shown.View());
        // The repaints the colour and the view asked for, done now, before
        // the window's picture is copied over them.
        copy_.Refresh();
        const QImage& from = *shown.Canvas()->Surface();
        QImage& to = *copy_.Canvas()->Surface();
        // The drawing area in the surface's device pixels.
        frame_ = DeviceSize(QSize(area.width, area.height), from.devicePixelRatio());
        const int width = std::min({from.width(), to.width(), frame_.width()});
        for (int y = 0; y < std::min({from.height(), to.height(), frame_.height()}); ++y)
            std::memcpy(to.scanLine(y), from.constScanLine(y), static_cast<std::size_t>(width) * 4);
    }

    // What a frame holds: the drawing area's device pixels.
    QSize FrameSize() const { return frame_; }

    // One tick as the timer delivers it: only while the timer would deliver
    // one, an error going to the error box.
    void Tick() {
        if (copy_.Timer1->Enabled() && copy_.Timer1->Interval() != 0)
            Application->HandleEvent([this] { copy_.TimeMoving(copy_.Timer1); });
    }

    // The drawing area's picture now, a copy of its own for the encoders.
    QImage Frame() {
        QImage frame = copy_.Canvas()->Surface()->copy(0, 0, frame_.width(), frame_.height());
        if (frame.isNull())
            throw Exception("Out of memory");
        return frame;
    }

private:
    TForm1 copy_;
    QSize frame_;
};

// The next ticks of the copy as a looping GIF, each frame encoded against
// the one before on the pool's encoders while the next tick is computed, as
// the batch tool's gif records. Cancelled, it returns without a trace: the
// frames under way are dropped and the unfinished file is discarded.
void RecordGif(TForm1& form, const std::string& path, const RecordingLength& length, bool timerEnabled) {
    const DrawingArea area = DrawingAreaOf(form);
    RecordingCopy copy(form, area, timerEnabled);
    ReplacingFile file(path);
    file.Open();
    const auto write = [&file](const std::string& bytes) { file.Write(bytes.data(), bytes.size()); };
    write(GifHeader(copy.FrameSize().width(), copy.FrameSize().height()));
    {
        WorkerPool& pool = WorkerPool::Shared();
        // A third of the threads encode, the rest tick and draw.
        const int encoderThreads = std::max(1, pool.Threads() / 3);
        OrderedWorkers encoders(pool, encoderThreads, 2 * static_cast<std::size_t>(encoderThreads));
        const std::unique_ptr<TaskProgress> progress =
            CurrentPictureDialogSeam().ShowProgress("Recording animation...", length.ticks);
        // Frames are held through shared pointers, as the batch tool's are,
        // not through QImage's own sharing: the last holder frees a frame
        // after the encoders' reads by an order of our own code, which the
        // thread checker follows (it cannot see inside Qt's library).
        std::shared_ptr<const QImage> previous;
        for (int frame = 1; frame <= length.ticks; ++frame) {
            copy.Tick();
            auto image = std::make_shared<const QImage>(copy.Frame());
            encoders.Submit([image, previous, delay = length.delay, &write] {
                static const QImage kNoFrame;
                GifFrame encoded = EncodeGifFrame(*image, previous ? *previous : kNoFrame, delay);
                return OrderedWorkers::Delivery([&write, bytes = std::move(encoded.bytes)] { write(bytes); });
            });
            previous = std::move(image);
            if (!progress->Advance(frame))
                return;
        }
        encoders.Finish();
    }
    write(GifTrailer());
    file.Commit();
}

}  // namespace

// "Record animation...": the ticks and the delay chosen, then the file. The
// window's own timer is held while the dialogs are open and the recording
// runs, and goes on afterwards as it was.
void TForm1::RecordAnimation(TObject* /*Sender*/) {
    const HeldTimer held(*Timer1);
    const std::optional<RecordingLength> length = CurrentPictureDialogSeam().ChooseRecording(nextRecording);
    if (!length)
        return;
    nextRecording = *length;
    if (!SaveDialog3->Execute())
        return;
    try {
        RecordGif(*this, SaveDialog3->FileName(), *length, held.WasEnabled());
    } catch (const std::bad_alloc&) {
        throw Exception("Out of memory");
    }
}
