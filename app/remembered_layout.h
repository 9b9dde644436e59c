#pragma once

// What the viewer remembers of its window from one run to the next: whether
// the circles panel is open and whether the status line is shown. Only the
// interactive program remembers; the batch tool keeps the form's layout.

class QSettings;
class TForm1;

struct RememberedLayout {
    bool circlesPanel = false;
    bool statusLine = false;
};

// A value that is missing, or neither true nor false, is the default: off.
RememberedLayout ReadLayout(const QSettings& settings);
void WriteLayout(QSettings& settings, const RememberedLayout& layout);

// Shows the layout the settings hold (the panel once the window is on the
// screen, beside it), then writes every change of it into them. The
// settings outlive the window.
void RememberLayout(TForm1& form, QSettings& settings);
