#pragma once

// The window's edit mode ("Edit circles"): a selection of circles picked with
// the mouse, shown as an overlay over the picture, and the commands on it.
// Every change goes to the scene as one step of the window's history; the
// mouse works in scene coordinates through the window's view, so editing
// works at any zoom and on any screen.

#include "geometry/Unit5.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QPainter;
class TForm1;

class CircleEditor {
public:
    // Three pixels of the window, whatever the zoom.
    static constexpr double kPickPixels = 3;
    // A circle added with Insert or a double click.
    static constexpr double kNewRadius = 30;

    explicit CircleEditor(TForm1& form);

    bool Active() const { return active_; }
    // "Edit circles": the animation stops first.
    void Toggle();
    const std::vector<std::size_t>& Selection() const { return selection_; }
    void Select(std::vector<std::size_t> places);
    // Called after every change of the selection.
    void OnSelectionChanged(std::function<void()> changed);

    // The left button at a logical point of the drawing area.
    void Press(double x, double y, bool shift);
    void Drag(double x, double y);
    void Release(double x, double y);
    void DoubleClick(double x, double y);
    // The selection's marks and the rubber band, over the picture.
    void Paint(QPainter& painter) const;

    // The commands on the selection (nothing outside edit mode).
    void MoveBy(double dx, double dy);
    void AddAtMouse();
    void DeleteSelection();
    void DuplicateSelection();
    void CopySelection() const;
    void Paste();
    void RaiseSelected();
    void LowerSelected();
    void ClearSelection();
    // After an undo or redo: places past the end are no longer selected.
    void KeepSelectionInList();

private:
    enum class DragKind { None, Move, Resize, Band };

    point2 SceneAt(double x, double y) const;
    void AddAt(point2 centre);
    // The places appended last, selected.
    void SelectAppended(std::size_t count);

    TForm1& form_;
    bool active_ = false;
    std::vector<std::size_t> selection_;
    DragKind drag_ = DragKind::None;
    point2 dragFrom_{0, 0};
    point2 dragTo_{0, 0};
    bool bandAdds_ = false;
    std::size_t resized_ = 0;
    // Each drag merges its steps under a key of its own.
    int dragKey_ = 0;
    // Where the mouse was last, for Insert.
    point2 lastMouse_{0, 0};
    std::function<void()> selectionChanged_;
    Colour lastColour_ = 0;
    bool lastFill_ = false;
};
