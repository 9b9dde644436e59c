#pragma once

#include "tools/script_line.h"
#include "tools/scripted_dialogs.h"
#include "export/recording_loop.h"
#include "export/scene_view.h"

#include <cstdint>
#include <ostream>
#include <string>

class QImage;
class QSize;
class TForm1;
class TFormAbout;

// Performs script actions on the live main window through the controls a
// user would use: button clicks, the interval box's double click, a mouse
// press on the window, the timer's own tick delivery, dialogs answered by
// ScriptedDialogs. No handler is called directly.
class BatchActions {
public:
    // Dumps go to `out`; notes and, when showProgress is set, the progress
    // of a recording to `errors`.
    BatchActions(TForm1& form, TFormAbout& about, ScriptedDialogs& dialogs, std::ostream& out,
                 std::ostream& errors, bool showProgress);

    // Runs the action its table row names (or reports its refusal as an
    // error), then lets the window handle what it left pending.
    void Perform(const ScriptAction& action);
    // What the message loop does between two user actions: posted events
    // (a repaint asked for by Invalidate or by a new window colour) are
    // handled.
    void HandlePending();

    // The actions, one per row of the action table.
    void Load(const ScriptAction& action);
    void Save(const ScriptAction& action);
    void Go(const ScriptAction& action);
    void Reverse(const ScriptAction& action);
    void Stop(const ScriptAction& action);
    void Brush(const ScriptAction& action);
    void Path(const ScriptAction& action);
    void Unfill(const ScriptAction& action);
    void About(const ScriptAction& action);
    void Interval(const ScriptAction& action);
    void Tick(const ScriptAction& action);
    void Click(const ScriptAction& action);
    void To(const ScriptAction& action);
    void Repaint(const ScriptAction& action);
    void View(const ScriptAction& action);
    void Png(const ScriptAction& action);
    void Dump(const ScriptAction& action);
    // Editing the scene and walking its history (editing_actions.cpp).
    void New(const ScriptAction& action);
    void Add(const ScriptAction& action);
    void Set(const ScriptAction& action);
    void Delete(const ScriptAction& action);
    void Move(const ScriptAction& action);
    void Raise(const ScriptAction& action);
    void Lower(const ScriptAction& action);
    void Undo(const ScriptAction& action);
    void Redo(const ScriptAction& action);
    void Step(const ScriptAction& action);
    // apollonian, steiner, pappus, doyle, motion, group: the template the
    // row names, fitted in the drawing area, replaces the scene.
    void Template(const ScriptAction& action);
    // Recording and export (recording_actions.cpp).
    void Frames(const ScriptAction& action);
    void Gif(const ScriptAction& action);
    void Video(const ScriptAction& action);
    void Svg(const ScriptAction& action);
    void Render(const ScriptAction& action);

private:
    void LetTimerPeriodsPass(std::uint64_t count);
    // What the window shows: its drawing surface, in the screen's device
    // pixels.
    const QImage& Shown() const;
    // The size of the same in the window's logical pixels, the scene's at
    // actual size.
    QSize ShownArea() const;
    // The whole drawing area fitted into a picture of that size.
    ViewFit DrawingAreaFit(int width, int height) const;
    // Lets `count` timer periods pass, recording the window's picture after
    // each with the jobs given (the recording loop of export/).
    class ShownFrames;
    void Record(std::uint64_t count, const FrameJobs& jobs);

    TForm1& form_;
    TFormAbout& about_;
    ScriptedDialogs& dialogs_;
    std::ostream& out_;
    std::ostream& errors_;
    bool showProgress_;
};
