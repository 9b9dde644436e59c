#pragma once

#include "platform/colors.h"
#include "platform/component.h"

#include <string>

class QWidget;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// A visible control: a Qt widget owned by its parent's widget.
class TControl : public TComponent {
public:
    TControl(TComponent* owner, QWidget* widget);

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetBounds(int left, int top, int width, int height);

    std::string Caption() const { return caption_; }
    virtual void SetCaption(const std::string& caption);
    // A hint is shown as a tooltip only once set.
    std::string Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    TColor Color() const { return color_; }
    virtual void SetColor(TColor color);

    QWidget* Widget() const { return widget_; }

private:
    QWidget* widget_;
    std::string caption_;
    std::string hint_;
    TColor color_ = clBtnFace;
};

// Aligned to the bottom edge of its form, as wide as the client area.
class TToolBar : public TControl {
public:
    TToolBar(TComponent* owner, QWidget* parent);
    void SetButtonSize(int width, int height);
    void SetHeight(int height);
};

class TToolButton : public TControl {
public:
    TToolButton(TComponent* owner, TToolBar* parent);
    void SetCaption(const std::string& caption) override;
    void SetImageIndex(int index) { imageIndex_ = index; }
    int ImageIndex() const { return imageIndex_; }
    void SetOnClick(TNotifyEvent handler);
    // What a user's click does.
    void Click();

private:
    int imageIndex_ = -1;
    TNotifyEvent onClick_;
};

class TButton : public TControl {
public:
    TButton(TComponent* owner, QWidget* parent);
    void SetCaption(const std::string& caption) override;
    void SetOnClick(TNotifyEvent handler);
    void Click();

private:
    TNotifyEvent onClick_;
};

class TLabel : public TControl {
public:
    TLabel(TComponent* owner, QWidget* parent);
    void SetCaption(const std::string& caption) override;
    void SetColor(TColor color) override;
    void SetAlignment(TAlignment alignment);
};

class TEdit : public TControl {
public:
    TEdit(TComponent* owner, QWidget* parent);
    std::string Text() const;
    void SetText(const std::string& text);
    void SetOnDblClick(TNotifyEvent handler);
    // What a user's double click does.
    void DblClick();

private:
    TNotifyEvent onDblClick_;
};
