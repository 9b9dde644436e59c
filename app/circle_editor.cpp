/*
 * Turns mouse and command input into edits of the window's scene and keeps the selection. Press
 * decides what a drag will do, Drag applies it step by step, and Release ends it. Mouse positions
 * are converted to scene coordinates on arrival, and Paint converts back to draw the marks.
 * Changes to the circles go through the window's EditCircles, so they enter its history. Circles
 * are identified by their place in the list, so a command that adds or removes some has to select
 * anew afterwards.
 */
#include "app/circle_editor.h"

#include "app/Unit1.h"
#include "editing/circle_edits.h"
#include "editing/hit_test.h"
#include "editing/record_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

CircleEditor::CircleEditor(TForm1& form) : form_(form) {}

// Stops the animation on leaving the mode as well as on entering it, and drops a drag under way.
// Leaving also empties the selection.
void CircleEditor::Toggle() {
    form_.ToolButton3Click(nullptr);
    active_ = !active_;
    drag_ = DragKind::None;
    if (!active_)
        Select({});
    form_.UpdateOverlay();
}

// Keeps the selection sorted and free of duplicates, which the binary search in Press relies on:
// {4, 1, 4} becomes {1, 4}. The callback runs after the new selection is stored, even if it equals
// the old one.
void CircleEditor::Select(std::vector<std::size_t> places) {
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    selection_ = std::move(places);
    form_.UpdateOverlay();
    if (selectionChanged_)
        selectionChanged_();
}

// Holds a single callback; a later call replaces the earlier one.
void CircleEditor::OnSelectionChanged(std::function<void()> changed) { selectionChanged_ = std::move(changed); }

point2 CircleEditor::SceneAt(double x, double y) const {
    const ViewTransform& view = form_.View();
    return {view.SceneX(x), view.SceneY(y)};
}

void CircleEditor::Press(double x, double y, bool shift) {
    // Recorded even outside edit mode, as AddAtMouse places its circle here.
    lastMouse_ = SceneAt(x, y);
    if (!active_)
        return;
    const point2 at = SceneAt(x, y);
    // The pick distance is in pixels, so dividing by the scale keeps it equally wide on screen at
    // every zoom; at scale 2 it covers half as many scene units.
    const double tolerance = kPickPixels / form_.View().scale;
    const std::optional<CircleHit> hit = TopmostCircleAt(form_.scene.circles, at, tolerance);
    dragFrom_ = dragTo_ = at;
    // A fresh key for each press: the edits of one drag share it and can merge into one step,
    // while those of the next drag stay apart.
    ++dragKey_;
    // A press on empty ground starts a band. Without Shift the selection is emptied at once; with
    // Shift it stays, and Release adds the band's circles to it.
    if (!hit) {
        drag_ = DragKind::Band;
        bandAdds_ = shift;
        if (!shift)
            Select({});
        return;
    }
    const bool selected = std::binary_search(selection_.begin(), selection_.end(), hit->place);
    // Shift adds the circle to the selection or takes it out, and starts no drag.
    if (shift) {
        std::vector<std::size_t> places = selection_;
        if (selected)
            places.erase(std::find(places.begin(), places.end(), hit->place));
        else
            places.push_back(hit->place);
        Select(places);
        drag_ = DragKind::None;
        return;
    }
    // A circle already selected leaves the selection as it is, so that dragging it moves the whole
    // group.
    if (!selected)
        Select({hit->place});
    const circle& c = form_.scene.circles[hit->place];
    // AddAt gives these to the next new circle.
    lastColour_ = c.colour;
    lastFill_ = c.fill;
    resized_ = hit->place;
    drag_ = hit->onOutline ? DragKind::Resize : DragKind::Move;
}

void CircleEditor::Drag(double x, double y) {
    if (!active_ || drag_ == DragKind::None)
        return;
    const point2 at = SceneAt(x, y);
    switch (drag_) {
    case DragKind::Move:
        // Each step moves by the distance since the last mouse position, because earlier steps
        // have already been applied: x going 10, 13, 17 moves by 3 and then 4. A zero move makes
        // no edit.
        if (!selection_.empty() && (at.x != dragTo_.x || at.y != dragTo_.y))
            form_.EditCircles(MoveCircles(form_.scene, selection_, at.x - dragTo_.x, at.y - dragTo_.y), dragKey_);
        break;
    case DragKind::Resize: {
        const circle& c = form_.scene.circles[resized_];
        // Measured afresh from the centre, not added up; with the centre at (10, 10) and the mouse
        // at (13, 14) it is 5. A mouse exactly on the centre changes nothing.
        const double radius = Length(at - c.centre);
        if (radius > 0)
            form_.EditCircles(ResizeCircle(form_.scene, resized_, radius), dragKey_);
        break;
    }
    case DragKind::Band:
        form_.UpdateOverlay();
        break;
    case DragKind::None:
        break;
    }
    dragTo_ = at;
}

void CircleEditor::Release(double x, double y) {
    if (!active_)
        return;
    if (drag_ == DragKind::Band) {
        std::vector<std::size_t> places = CirclesInRectangle(form_.scene.circles, dragFrom_, SceneAt(x, y));
        // Circles in both lists are no problem, since Select removes duplicates.
        if (bandAdds_)
            places.insert(places.end(), selection_.begin(), selection_.end());
        // Cleared before Select, which updates the overlay, so that the band is no longer painted.
        drag_ = DragKind::None;
        Select(places);
        return;
    }
    drag_ = DragKind::None;
}

void CircleEditor::DoubleClick(double x, double y) {
    if (!active_)
        return;
    const point2 at = SceneAt(x, y);
    if (!TopmostCircleAt(form_.scene.circles, at, kPickPixels / form_.View().scale))
        AddAt(at);
}

void CircleEditor::Paint(QPainter& painter) const {
    if (!active_)
        return;
    const ViewTransform& view = form_.View();
    painter.setRenderHint(QPainter::Antialiasing);
    // Dashed, so that the circle's own outline shows between the dashes.
    const QPen dashed(QColor(0, 120, 215), 1, Qt::DashLine);
    for (const std::size_t place : selection_) {
        // The list can be shorter than the selection assumes, for instance in DeleteSelection
        // between the edit and the new selection.
        if (place >= form_.scene.circles.size())
            continue;
        const circle& c = form_.scene.circles[place];
        const QPointF centre(view.DeviceX(c.centre.x), view.DeviceY(c.centre.y));
        // A negative radius is drawn by its size: -20 at scale 2 gives 40 pixels.
        const double r = std::abs(c.radius) * view.scale;
        painter.setPen(dashed);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, r, r);
        // Handles on the outline, square to the pixel: a drag there changes the radius.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QColor(0, 120, 215), 1));
        painter.setBrush(QColor(255, 255, 255));
        // Squares of 6 pixels centred on the outline's right, left, lowest and highest points;
        // with r = 40 the right one spans 37 to 43 from the centre.
        for (const QPointF& side : {QPointF(r, 0), QPointF(-r, 0), QPointF(0, r), QPointF(0, -r)})
            painter.drawRect(QRectF(centre + side - QPointF(3, 3), QSizeF(6, 6)));
        painter.setRenderHint(QPainter::Antialiasing);
    }
    if (drag_ == DragKind::Band) {
        const QRectF band(QPointF(view.DeviceX(dragFrom_.x), view.DeviceY(dragFrom_.y)),
                          QPointF(view.DeviceX(dragTo_.x), view.DeviceY(dragTo_.y)));
        painter.setPen(QPen(QColor(0, 120, 215), 1, Qt::DashLine));
        painter.setBrush(QColor(0, 120, 215, 40));
        // Normalised because a band dragged up or to the left has a negative height or width.
        painter.drawRect(band.normalized());
    }
}

void CircleEditor::MoveBy(double dx, double dy) {
    if (active_ && !selection_.empty())
        form_.EditCircles(MoveCircles(form_.scene, selection_, dx, dy));
}

void CircleEditor::AddAtMouse() {
    if (active_)
        AddAt(lastMouse_);
}

void CircleEditor::AddAt(point2 centre) {
    circle added(centre.x, centre.y, kNewRadius);
    added.colour = lastColour_;
    added.fill = lastFill_;
    form_.EditCircles(AddCircle(form_.scene, added));
    SelectAppended(1);
}

void CircleEditor::DeleteSelection() {
    if (!active_ || selection_.empty())
        return;
    form_.EditCircles(DeleteCircles(form_.scene, selection_));
    // The old places would now name other circles or none.
    Select({});
}

void CircleEditor::DuplicateSelection() {
    if (!active_ || selection_.empty())
        return;
    // Counted before the edit; the copies are then selected in place of the originals.
    const std::size_t count = selection_.size();
    form_.EditCircles(DuplicateCircles(form_.scene, selection_));
    SelectAppended(count);
}

void CircleEditor::CopySelection() const {
    if (!active_ || selection_.empty())
        return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(RecordText(form_.scene, selection_, form_.canvas->Pool())));
}

void CircleEditor::Paste() {
    if (!active_)
        return;
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    std::vector<circle> pasted = CirclesOfRecordText(text);
    // Taken before the vector is moved away. If the clipboard held no circles it is 0, and the
    // selection ends up empty.
    const std::size_t count = pasted.size();
    form_.EditCircles(AppendCircles(form_.scene, std::move(pasted), "Paste"));
    SelectAppended(count);
}

void CircleEditor::RaiseSelected() {
    if (!active_ || selection_.size() != 1)
        return;
    const std::size_t place = selection_[0];
    form_.EditCircles(RaiseCircle(form_.scene, place));
    Select({place + 1});
}

void CircleEditor::LowerSelected() {
    if (!active_ || selection_.size() != 1)
        return;
    const std::size_t place = selection_[0];
    form_.EditCircles(LowerCircle(form_.scene, place));
    Select({place - 1});
}

void CircleEditor::ClearSelection() { Select({}); }

// Drops places past the end of the list: with 3 circles, {1, 3, 5} becomes {1}. Places still in
// range are kept whichever circle now stands there.
void CircleEditor::KeepSelectionInList() {
    const std::size_t count = form_.scene.circles.size();
    std::vector<std::size_t> kept = selection_;
    kept.erase(std::remove_if(kept.begin(), kept.end(), [&](std::size_t p) { return p >= count; }), kept.end());
    Select(kept);
}

// Selects the last `count` circles: with 7 in the list and a count of 2, places 5 and 6. The count
// must not exceed the list's size, as the unsigned subtraction would wrap.
void CircleEditor::SelectAppended(std::size_t count) {
    std::vector<std::size_t> places;
    for (std::size_t place = form_.scene.circles.size() - count; place < form_.scene.circles.size(); ++place)
        places.push_back(place);
    Select(places);
}
