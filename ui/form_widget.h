#pragma once

#include "ui/component.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QPointF>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QDropEvent;
class QPainter;
class QSinglePointEvent;
class QWindow;

// The Qt window behind a TForm: it keeps the form's drawing surface (the
// client area as a persistent 32-bit image of the screen's device pixels),
// shows the damaged part of it and reports the window system's events to the
// form. Its own size and the mouse's positions are in logical pixels, the
// surface and its damage in device pixels (see device_pixels.h).
class FormWidget : public QWidget {
public:
    struct Hooks {
        // The surface was replaced by a new one of the client area's size,
        // or of the new screen's device pixels (DevicePixelRatio()).
        std::function<void()> surfaceReplaced;
        // The surface was remade at a new size keeping its picture (see
        // KeepPictureOnResize): nothing needs drawing anew.
        std::function<void()> surfaceResized;
        // No surface of the new size fits in memory: the window is back at
        // the size of the surface it had.
        std::function<void()> surfaceShortOfMemory;
        // The window system reports the window (re)exposed.
        std::function<void()> exposed;
        // A press with the mouse over the surface pixel (x, y).
        std::function<void(TMouseButton, TShiftState, int x, int y)> mouseDown;
        // The wheel turned by `notches` (a fraction for a touchpad's smooth
        // scrolling; forward is positive) with the mouse at the logical
        // point (x, y).
        std::function<void(double notches, double x, double y)> wheel;
        // A right-button press at the logical point (x, y), after mouseDown:
        // the context menu.
        std::function<void(int x, int y)> contextMenu;
        // The mouse moved by (dx, dy) logical pixels with the middle button
        // held down.
        std::function<void(double dx, double dy)> middleDrag;
        // The left button pressed (after mouseDown), dragged, released, and
        // a double click, at the exact logical point (x, y); `shift` holds
        // Shift at the press.
        std::function<void(double x, double y, bool shift)> leftPress;
        std::function<void(double x, double y)> leftDrag;
        std::function<void(double x, double y)> leftRelease;
        std::function<void(double x, double y)> doubleClick;
        // Paints over the surface once it is shown, in logical pixels: what
        // it paints is never part of the surface.
        std::function<void(QPainter& painter)> overlay;
        // Asked to close (by the window system or by Close()): whether the
        // window closes.
        std::function<bool()> closing;
        // The part of the surface drawn on since it was last shown, in its
        // pixels.
        std::function<QRect()> takeDamage;
        // Finishes the drawing still recorded on the surface.
        std::function<void()> drawPending;
        // Whether a file dragged over the window would be taken, and the
        // file dropped; nothing set takes no drops.
        std::function<bool(const std::string& path)> takesFile;
        std::function<void(const std::string& path)> fileDropped;
    };

    explicit FormWidget(Hooks hooks);
    ~FormWidget() override;

    QImage* Surface() { return &surface_; }
    // The device pixels to a logical pixel of the screen the window is on.
    double DevicePixelRatio() const { return devicePixelRatio(); }
    // Replaces the surface when the client area's size or the screen's
    // device pixel ratio has changed; a hidden window gets no resize events,
    // so its setters call this. Where memory is short for the new surface,
    // the window keeps the surface and the size it had (false).
    bool MatchSurfaceToSize();
    // While set, a new size keeps the picture: the pixels both sizes share
    // are copied to the new surface and no repaint follows. For a strip of
    // controls added or taken away along the bottom, which covers the rows
    // it adds.
    void KeepPictureOnResize(bool keep) { keepPicture_ = keep; }

    // Puts what has been drawn on the surfaces of all forms on the screen at
    // the next frame: only the damaged part of each.
    static void ShowDrawingsOfAllForms();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The mouse's position in the widget. Qt rounds an event's position() to
    // whole logical pixels on its way from the window to the widget, which
    // on a HiDPI screen is off by device pixels; the position in the window
    // is exact.
    QPointF ExactPosition(const QSinglePointEvent* event) const;
    // The pixels of the surface that `to` shares with it, the rest white.
    void CopyPicture(QImage& to);
    // The first local file of a drag that the form takes, when the drag
    // may copy.
    std::optional<std::string> TakenFile(const QDropEvent* event) const;

    Hooks hooks_;
    QImage surface_;
    // The window's size in logical pixels when the surface was made.
    QSize surfaceSize_;
    // Where the middle button last was while it is held down.
    std::optional<QPointF> middleAt_;
    // Whether the left button was pressed over the widget and is held down.
    bool leftHeld_ = false;
    bool keepPicture_ = false;
    // Until when the exposes of a resize that kept the picture are expected.
    QDeadlineTimer resizeExposeDue_{0};
    QWindow* watchedWindow_ = nullptr;
};
