#pragma once

#include "tools/script_line.h"
#include "tools/scripted_dialogs.h"

#include <ostream>
#include <string>

class TForm1;
class TFormAbout;

// Performs script actions on the live main window through the controls a
// user would use: button clicks, the interval box's double click, a mouse
// press on the window, the timer's own tick delivery, dialogs answered by
// ScriptedDialogs. No handler is called directly.
class BatchActions {
public:
    BatchActions(TForm1& form, TFormAbout& about, ScriptedDialogs& dialogs, std::ostream& out);

    // Runs the action, then lets the window handle what it left pending.
    void Perform(const ScriptAction& action);
    // What the message loop does between two user actions: posted events
    // (a repaint asked for by Invalidate or by a new window colour) are
    // handled.
    void HandlePending();

private:
    void PressAboutAndOk();
    void PressMouse(int x, int y);
    void LetTimerPeriodsPass(std::uint64_t count);
    void WritePng(const std::string& path);

    TForm1& form_;
    TFormAbout& about_;
    ScriptedDialogs& dialogs_;
    std::ostream& out_;
};
