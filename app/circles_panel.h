#pragma once

// The circles panel ("Circles", F2): a window beside the main one with the
// circle list as a table, editable in place with exact numbers; its
// selection and the drawing area's are the same one.

#include "editing/circle_table.h"

#include <cstddef>
#include <memory>
#include <vector>

class QTableView;
class QWidget;
class TForm1;

class CirclesPanel {
public:
    explicit CirclesPanel(TForm1& form);
    ~CirclesPanel();

    // F2: shown beside the main window, or hidden.
    void Toggle();
    bool Visible() const;
    // The scene changed: the rows read anew, the selection shown again, once
    // the current handler has returned.
    void SceneChanged();
    // The drawing area's selection changed.
    void ShowSelection(const std::vector<std::size_t>& places);

    CircleTable& Table() { return table_; }
    QTableView& View() { return *view_; }

private:
    TForm1& form_;
    CircleTable table_;
    std::unique_ptr<QWidget> window_;
    QTableView* view_ = nullptr;
    // Set while the panel itself shows a selection, so that it is not sent
    // back to the drawing area.
    bool showing_ = false;
    bool rereadQueued_ = false;
};
