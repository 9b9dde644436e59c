#pragma once

// The circles panel ("Circles", F2): a window beside the main one with the
// circle list as a table, editable in place with exact numbers; its
// selection and the drawing area's are the same one.

#include "editing/circle_table.h"

#include <cstddef>
#include <memory>
#include <vector>

class QComboBox;
class QPoint;
class QPushButton;
class QRect;
class QSize;
class QSpinBox;
class QTableView;
class QWidget;
class TForm1;

// Where the panel's frame of `panel` goes beside the main window's frame, on
// the screen's free area: on its right, else on its left, else as far right
// as the screen lets it, overlapping; top edges level, moved up if the panel
// would run off the bottom, never above the top.
QPoint PanelPlace(const QRect& mainFrame, const QSize& panel, const QRect& screen);

class CirclesPanel {
public:
    explicit CirclesPanel(TForm1& form);
    ~CirclesPanel();

    // Shown beside the main window (its rows read anew), or hidden.
    void SetShown(bool shown);
    bool Visible() const;
    // The scene changed: the rows read anew, the selection shown again, once
    // the current handler has returned.
    void SceneChanged();
    // The drawing area's selection changed.
    void ShowSelection(const std::vector<std::size_t>& places);

    QTableView& View() { return *view_; }
    // The scene's globals above the table: the window colour, the number of
    // movers (2 or 4), the second global, and the mode (movers or path
    // words, which sets pathTotal as a saved mode pair does).
    QPushButton& WindowColour() { return *windowColour_; }
    QComboBox& Movers() { return *movers_; }
    QSpinBox& SecondGlobal() { return *secondGlobal_; }
    QComboBox& Mode() { return *mode_; }

private:
    void BuildGlobals();
    void ShowGlobals();
    // A double click: the colour dialog on a colour cell, the cell's editor
    // on any other.
    void DoubleClicked(int row, int column);

    TForm1& form_;
    CircleTable table_;
    std::unique_ptr<QWidget> window_;
    QTableView* view_ = nullptr;
    QPushButton* windowColour_ = nullptr;
    QComboBox* movers_ = nullptr;
    QSpinBox* secondGlobal_ = nullptr;
    QComboBox* mode_ = nullptr;
    // Set while the panel itself shows a selection, so that it is not sent
    // back to the drawing area.
    bool showing_ = false;
    bool rereadQueued_ = false;
};
