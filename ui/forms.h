#pragma once

#include "raster/canvas.h"
#include "ui/form_vocabulary.h"
#include "ui/component.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QPainter;
class WorkerPool;

class QWidget;
class TControl;

// The left button over the form's own area, each at the exact logical point
// (x, y) (fractions of a pixel on a HiDPI screen): a press (after the
// mouse-down handler), the drag while it is held, its release, and a double
// click. Each runs as an event handler.
struct TPointerEvents {
    std::function<void(double x, double y, bool shift)> press;
    std::function<void(double x, double y)> drag;
    std::function<void(double x, double y)> release;
    std::function<void(double x, double y)> doubleClick;
};

// A top-level window with a persistent 32-bit drawing surface covering its
// client area. Drawing on Canvas() shows at the next frame; only a repaint
// (erase to Color(), then the paint handler) erases it.
class TForm : public TComponent {
public:
    // The form's canvas draws on the pool's threads.
    TForm(TComponent* owner, WorkerPool& pool);
    ~TForm() override;

    // Creates a component owned by this form, which destroys it (before its
    // window): Component(this, args...).
    template <typename Component, typename... Args>
    Component* AddComponent(Args&&... args) {
        auto component = std::make_unique<Component>(this, std::forward<Args>(args)...);
        Component* created = component.get();
        Own(std::move(component));
        return created;
    }

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // The outer frame; the client area is 16 by 39 pixels smaller.
    void SetBounds(int left, int top, int outerWidth, int outerHeight);
    int Left() const;
    int Top() const;
    int ClientWidth() const;
    int ClientHeight() const;
    // Raises Exception "Out of memory" where no surface of that size fits,
    // the window keeping its size.
    void SetClientSize(int width, int height);
    // The client area made `height` pixels high keeping the picture in the
    // rows both heights share, with no repaint: for a strip of controls
    // added or taken away along the bottom edge. Raises as SetClientSize.
    void SetClientHeightKeepingPicture(int height);
    // A font of the family at a height in pixels; the controls take it too.
    void SetFont(const std::string& family, int pixelHeight);
    // Whether the user may resize the window (yes by default).
    void SetResizable(bool resizable);
    // The keyboard focus order among the given focusable controls.
    void SetTabOrder(const std::vector<TControl*>& controls);

    // clBtnFace unless set.
    TColor Color() const;
    // A different colour repaints the window once the current handler returns.
    void SetColor(TColor color);
    // Draws on the surface, which has the screen's device pixels: Ellipse
    // through the view, Pixel at a surface pixel.
    TCanvas* Canvas();

    // How the drawing area shows the plane (see ViewTransform), in the
    // window's logical pixels: actual size, one scene pixel to a logical
    // pixel, until set. The canvas draws through it on the surface's device
    // pixels, so on a HiDPI screen actual size shows the plane at the same
    // size as on a common one, at the screen's full resolution. A new view
    // repaints the window once the current handler returns; a load, a save,
    // a resize or a move to another screen leaves the view as it is. The
    // mouse wheel zooms about the point under the mouse, a drag with the
    // middle button pans.
    const ViewTransform& View() const;
    void SetView(const ViewTransform& view);

    // A repaint once the current handler has returned.
    void Invalidate();
    // Erase and paint now, before returning.
    void Refresh();
    // What the window system's request to repaint the whole window does: the
    // same as Refresh(). A resize and an expose of the window come here.
    void RepaintFromWindowSystem();

    void Show();
    void Hide();
    // A window that does not lie inside its screen (at a large scale factor
    // the described bounds may not) moves, and shrinks where it is larger, to
    // fit; one that fits keeps its place and size.
    void KeepInsideScreen();
    bool Visible() const;
    // A dialog's frame: a title and a close button, no minimise or maximise
    // button. Before the form is first shown.
    void SetDialogFrame();
    // Shows the form application-modal, kept inside the screen, and runs a
    // nested message loop until Close(); the form is hidden again, not
    // destroyed. Shown while the application's main window is, it belongs to
    // that window: transient for it and centred over it. Returns 0: these
    // forms set no modal result.
    int ShowModal();
    // Ends a modal showing; closing the main window ends the message loop.
    void Close();

    // Runs the action from the message loop once the window system has shown
    // the window and it has been painted: a box opened before that would
    // stand over a window that is not yet on the screen.
    void WhenFirstExposed(std::function<void()> action);

    void SetOnCreate(TNotifyEvent handler);
    void SetOnPaint(TNotifyEvent handler);
    // Called when the view has changed, before the repaint it asks for.
    void SetOnViewChange(TNotifyEvent handler);
    // Any mouse button pressed over the form's own area (controls take their
    // own clicks), with the coordinates of the surface pixel under the mouse
    // (see Canvas()->Pixel): the client coordinates on a common screen, the
    // device pixel under the mouse on a HiDPI one.
    void SetOnMouseDown(TMouseEvent handler);
    // A file dropped on the window from a file manager: of the local files
    // dropped, the first whose name ends with one of the extensions, in any letter
    // case, runs the handler as an event handler; drops with no such file,
    // and drags that cannot copy, are refused. A drop is always a copy.
    void SetOnFileDrop(std::vector<std::string> extensions, TFileDropEvent handler);
    // A command of the menu that a right-button press over the form's own
    // area opens once the press has been handled (menu items in the order
    // added); `checked`, when set, says whether the item shows a check mark.
    void AddContextMenuItem(const std::string& caption, TNotifyEvent handler,
                            std::function<bool()> checked = nullptr);
    // The same with a caption asked for each time the menu opens, and an
    // item that shows greyed out while `enabled` says no.
    void AddContextMenuItem(std::function<std::string()> caption, TNotifyEvent handler,
                            std::function<bool()> checked, std::function<bool()> enabled);
    // A line between the menu items added before and those added after.
    void AddContextMenuSeparator();
    // A key of the window, such as "Ctrl+Q" or "Esc", that runs the handler
    // as an event handler while the window is the active one; a control with
    // the focus that uses the key keeps it.
    void AddShortCut(const std::string& keys, TNotifyEvent handler);
    void SetPointerEvents(TPointerEvents events);
    // Asked before the window closes (not a modal showing's end): false
    // keeps it open.
    void SetOnCloseQuery(std::function<bool()> mayClose);
    // Painted over the surface each time the window shows it, in logical
    // pixels: marks of the window's own (a selection) that are never part
    // of the surface, and so of no picture taken from it.
    void SetOnOverlay(std::function<void(QPainter& painter)> paint);
    // The overlay painted anew, the surface untouched.
    void UpdateOverlay();
    // Fired once by the application after the constructor has finished.
    void DoCreate();

    // The Qt window; controls are its children.
    QWidget* Widget() const;

private:
    void Own(std::unique_ptr<TComponent> component);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
