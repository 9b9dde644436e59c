#include "app/Unit1.h"

#include "motion/mover_tick.h"
#include "motion/scene_tick.h"
#include "text/conversions.h"

// Timer1's tick: one path-word pass when the scene has path words, otherwise
// every circle from moverCount on is moved by the mover inversions. The timer
// is off while the tick works, so ticks never overlap; an error leaves it off.
void TForm1::TimeMoving(TObject*) {
    // The tick draws the circles itself.
    repaintShowsMotion = false;
    if (scene.clearEachTick)
        Refresh();
    Timer1->SetEnabled(false);
    MoveOneTick(scene, *canvas, running);
    ++ticksSinceGo;
    ShowState();
    Timer1->SetEnabled(true);
}

// "go": copy the movers from the head of the list and start the timer.
void TForm1::ToolButton1Click(TObject*) {
    // A press while running restarts the run: the run so far is one step.
    EndAnimationRun();
    runStart = scene;
    ticksSinceGo = 0;
    ShowState();
    Invalidate();
    TakeMovers(scene);
    running = true;
    Timer1->SetEnabled(true);
}

// "<>": a step of its own, since the movers and the direction it turns
// round are part of every scene a later step keeps; no file keeps them, so
// it is no unsaved edit.
void TForm1::ToolButton2Click(TObject*) { ChangeScene("Reverse", ReverseMotion, false); }

// "stop".
void TForm1::ToolButton3Click(TObject*) {
    running = false;
    Timer1->SetEnabled(false);
    EndAnimationRun();
}

// A double click on the interval box (Edit1): a negative number becomes a huge unsigned interval.
void TForm1::Edit1DblClick(TObject*) {
    Timer1->SetInterval(static_cast<std::uint32_t>(StrToInt(Edit1->Text())));
}
