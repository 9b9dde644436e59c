#include "app/Unit1.h"

#include "motion/circle_motion.h"
#include "motion/images_in_order.h"
#include "text/conversions.h"
#include "text/list_access.h"

#include <exception>
#include <optional>
#include <utility>

// Timer1's tick: one path-word pass when the scene has path words, otherwise
// every circle from moverCount on is moved by the mover inversions. The timer
// is off while the tick works, so ticks never overlap; an error leaves it off.
void TForm1::TimeMoving(TObject*) {
    if (clearEachTick)
        Refresh();

    if (pathTotal > 3) {
        Timer1->SetEnabled(false);
        ApplyPaths();
        Timer1->SetEnabled(true);
        return;
    }

    Timer1->SetEnabled(false);
    // Unsigned comparison: a negative moverCount moves nothing.
    const std::size_t first = static_cast<unsigned>(moverCount);
    if (first < circles.size()) {
        PaintedColours colours;
        std::optional<FirstFailed<Carried>> failed = StoreAndRecordInOrder<Carried>(
            circles, first, *canvas, colours,
            [&](std::size_t from, Carried* images, std::size_t count) {
                std::size_t k = 0;
                for (; k + 1 < count; k += 2) {
                    std::array<Carried, 2> two = MoveTwoByMovers(WithoutPath(circles[from + k]),
                                                                 WithoutPath(circles[from + k + 1]), movers, moverCount);
                    images[k] = std::move(two[0]);
                    images[k + 1] = std::move(two[1]);
                }
                if (k < count)
                    images[k] = MoveByMovers(WithoutPath(circles[from + k]), movers, moverCount);
            },
            // Stored before it is drawn, so a circle moved before an error keeps its place.
            [&](std::size_t i, const Carried& moved, EllipseRecording& recording, PaintedColours& painted) {
                MoveTo(circles[i], moved.image);
                RecordCircle(recording, painted, moved.image);
            });
        colours.LeaveOn(*canvas);
        if (failed) {
            // The working circle as it stood before the failing step.
            current = circles[failed->index];
            MoveTo(current, failed->image.image);
            std::rethrow_exception(failed->image.error);
        }
        current = circles.back();
    }
    Timer1->SetEnabled(true);
}

// "go": copy the movers from the head of the list and start the timer.
void TForm1::ToolButton1Click(TObject*) {
    Invalidate();
    movers[0] = CheckedAt(circles, 0);
    movers[1] = CheckedAt(circles, 1);
    if (moverCount > 2) {
        movers[2] = CheckedAt(circles, 2);
        movers[3] = CheckedAt(circles, 3);
    }
    clearEachTick = !clearEachTick;
    running = true;
    Timer1->SetEnabled(true);
}

// "<>": every inversion is its own inverse, so reversing the mover order
// makes each tick apply the inverse motion.
void TForm1::ToolButton2Click(TObject*) {
    forward = !forward;
    if (moverCount == 2) {
        current = movers[0];
        movers[0] = movers[1];
        movers[1] = current;
    }
    if (moverCount == 4) {
        current = movers[0];
        movers[0] = movers[3];
        movers[3] = current;
        current = movers[1];
        movers[1] = movers[2];
        movers[2] = current;
    }
}

// "stop".
void TForm1::ToolButton3Click(TObject*) {
    running = false;
    Timer1->SetEnabled(false);
}

// A double click on the interval box (Edit1): a negative number becomes a huge unsigned interval.
void TForm1::Edit1DblClick(TObject*) {
    Timer1->SetInterval(static_cast<std::uint32_t>(StrToInt(Edit1->Text())));
}
