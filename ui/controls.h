#pragma once

#include "ui/form_vocabulary.h"
#include "ui/component.h"

#include <QPointer>

#include <string>
#include <utility>

class QAbstractButton;
class QWidget;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// A visible control: a Qt widget owned by its parent's widget. Captions and
// texts are Latin-1. Every handler runs through Application->HandleEvent.
class TControl : public TComponent {
public:
    TControl(TComponent* owner, QWidget* widget);
    // Destroys the widget unless its parent already has.
    ~TControl() override;

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    // Inside a toolbar the top is the toolbar's: its children sit 2 pixels
    // below its top edge.
    void SetBounds(int left, int top, int width, int height);

    std::string Caption() const { return caption_; }
    virtual void SetCaption(const std::string& caption);
    // A hint is shown as a tooltip only once set.
    std::string Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    // The colour value as set (a system colour stays one).
    TColor Color() const { return color_; }
    virtual void SetColor(TColor color);

    QWidget* Widget() const;

protected:
    // Paints the widget's background in the colour (system colours resolved).
    void PaintBackground(TColor color);
    // Takes a colour value without painting (a parent's colour shows through).
    void TakeColor(TColor color) { color_ = color; }

private:
    QPointer<QWidget> widget_;
    std::string caption_;
    std::string hint_;
    TColor color_ = clBtnFace;
};

// Aligned to the bottom edge of its form, as wide as the client area, and
// kept there when the form is resized. Tool buttons take its button size.
class TToolBar : public TControl {
public:
    TToolBar(TComponent* owner, QWidget* parent);
    void SetButtonSize(int width, int height);
    int ButtonWidth() const { return buttonWidth_; }
    int ButtonHeight() const { return buttonHeight_; }
    void SetHeight(int height);
    void SetColor(TColor color) override;

private:
    int buttonWidth_ = 23;
    int buttonHeight_ = 22;
};

// What tool buttons and push buttons share: a caption and a click handler.
class TButtonControl : public TControl {
public:
    TButtonControl(TComponent* owner, QAbstractButton* button);
    void SetCaption(const std::string& caption) override;
    void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }
    // What a user's click does.
    void Click();
    // A key of the button's window that clicks the button ("Ctrl+O", "F5").
    void SetShortCut(const std::string& keys);

private:
    TNotifyEvent onClick_;
};

// Shows its caption; never takes the keyboard focus.
class TToolButton : public TButtonControl {
public:
    TToolButton(TComponent* owner, TToolBar* parent);
    void SetImageIndex(int index) { imageIndex_ = index; }
    int ImageIndex() const { return imageIndex_; }

private:
    int imageIndex_ = -1;
};

class TButton : public TButtonControl {
public:
    TButton(TComponent* owner, QWidget* parent);
    // The default button of its window: Return or Enter clicks it wherever
    // the focus is, unless a focused button takes the key.
    void SetDefault(bool isDefault);
    bool Default() const { return default_; }

private:
    bool default_ = false;
    QObject* defaultKeys_ = nullptr;  // owned by the button's widget
};

// Never takes the focus. Its background is its parent's until SetColor.
class TLabel : public TControl {
public:
    TLabel(TComponent* owner, QWidget* parent);
    // Takes the parent control's colour as its own Color().
    TLabel(TComponent* owner, TControl* parent);
    void SetCaption(const std::string& caption) override;
    void SetColor(TColor color) override;
    void SetAlignment(TAlignment alignment);
    TAlignment Alignment() const { return alignment_; }

private:
    TAlignment alignment_ = taLeftJustify;
};

class TEdit : public TControl {
public:
    TEdit(TComponent* owner, QWidget* parent);
    std::string Text() const;
    void SetText(const std::string& text);
    void SetOnDblClick(TNotifyEvent handler);
    // What a user's double click does: the mouse events of one, sent to the box.
    void DblClick();
    // Return or the keypad's Enter pressed in the box.
    void SetOnReturnKey(TNotifyEvent handler);

private:
    TNotifyEvent onDblClick_;
    TNotifyEvent onReturnKey_;
};
