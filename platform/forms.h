#pragma once

#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/component.h"

#include <memory>
#include <string>

class QWidget;

// A top-level window with a persistent 32-bit drawing surface covering its
// client area. Drawing on Canvas() shows at the next frame; only a repaint
// (erase to Color(), then the paint handler) erases it.
class TForm : public TComponent {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // The outer frame; the client area is 16 by 39 pixels smaller.
    void SetBounds(int left, int top, int outerWidth, int outerHeight);
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int width, int height);

    TColor Color() const;
    // A different colour repaints the window once the current handler returns.
    void SetColor(TColor color);
    TCanvas* Canvas();

    // A repaint once the current handler has returned.
    void Invalidate();
    // Erase and paint now, before returning.
    void Refresh();
    // What the window system's request to repaint the whole window does.
    void RepaintFromWindowSystem();

    void Show();
    void Hide();
    bool Visible() const;
    // Shows the form and runs a nested message loop until Close().
    int ShowModal();
    void Close();

    void SetOnCreate(TNotifyEvent handler);
    void SetOnPaint(TNotifyEvent handler);
    void SetOnMouseDown(TMouseEvent handler);
    // Fired once by the application after the constructor has finished.
    void DoCreate();

    // The Qt window; controls are its children.
    QWidget* Widget() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
