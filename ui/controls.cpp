/*
 * Wraps Qt widgets as the component layer's controls: each class creates its widget and passes it
 * to TControl, whose destructor deletes it. TControl's caption and colour setters only store the
 * value, and the derived classes also show it on the widget. Clicks, double clicks and Return come
 * back from Qt through RunHandler into Application->HandleEvent, so an exception from a handler
 * ends in the error box. Click and DblClick drive the widget itself and therefore take the same
 * route as real input.
 */
#include "ui/controls.h"

#include "ui/application.h"
#include "ui/qt_values.h"
#include "ui/control_widgets.h"
#include "ui/shortcuts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>

namespace {

// An event without a handler does nothing. With one set, Application must already exist.
void RunHandler(const TNotifyEvent& handler, TObject* sender) {
    if (handler)
        Application->HandleEvent([&] { handler(sender); });
}

void SendMouse(QWidget* widget, QEvent::Type type, const QPointF& at) {
    // A release reports no button as still held; the press and the double click report the left
    // one.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

}  // namespace

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), widget_(widget) {}

TControl::~TControl() { delete widget_.data(); }

QWidget* TControl::Widget() const { return widget_; }

int TControl::Left() const { return widget_->x(); }
int TControl::Top() const { return widget_->y(); }
int TControl::Width() const { return widget_->width(); }
int TControl::Height() const { return widget_->height(); }

void TControl::SetBounds(int left, int top, int width, int height) {
    // Children of the toolbar keep to its row whatever top is asked for: SetBounds(10, 7, 50, 21)
    // places such a control at y 2.
    if (dynamic_cast<ToolBarWidget*>(widget_->parentWidget()))
        top = ToolBarWidget::kChildTop;
    widget_->setGeometry(left, top, width, height);
}

void TControl::SetCaption(const std::string& caption) { caption_ = caption; }

void TControl::SetHint(const std::string& hint) {
    hint_ = hint;
    widget_->setToolTip(FromLatin1(hint));
}

void TControl::SetColor(TColor color) { color_ = color; }

void TControl::PaintBackground(TColor color) {
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    widget_->setPalette(palette);
    // Without this a child widget would not fill its background with the new palette colour.
    widget_->setAutoFillBackground(true);
}

TToolBar::TToolBar(TComponent* owner, QWidget* parent) : TControl(owner, new ToolBarWidget(parent)) {}

void TToolBar::SetButtonSize(int width, int height) {
    buttonWidth_ = width;
    buttonHeight_ = height;
    // This loop reaches only buttons already on the bar; a later TToolButton asks the bar for the
    // size in its constructor.
    for (QToolButton* button : Widget()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        button->resize(width, height);
}

// The height goes through the bar widget because a plain resize would be undone the next time the
// parent is resized.
void TToolBar::SetHeight(int height) { static_cast<ToolBarWidget*>(Widget())->SetBarHeight(height); }

void TToolBar::SetColor(TColor color) {
    TControl::SetColor(color);
    PaintBackground(color);
}

TButtonControl::TButtonControl(TComponent* owner, QAbstractButton* button) : TControl(owner, button) {
    // The lambda reads onClick_ at the moment of the click, so a handler set or replaced later
    // takes effect without reconnecting.
    QObject::connect(button, &QAbstractButton::clicked, [this] { RunHandler(onClick_, this); });
    new EnterClicksButton(button);
}

void TButtonControl::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    static_cast<QAbstractButton*>(Widget())->setText(FromLatin1(caption));
}

// Qt ignores this call on a disabled button, so shortcuts, which come through here, respect the
// enabled state too.
void TButtonControl::Click() { static_cast<QAbstractButton*>(Widget())->click(); }

void TButtonControl::SetShortCut(const std::string& keys) {
    AddShortCut(Widget(), keys, [this] { Click(); });
}

TToolButton::TToolButton(TComponent* owner, TToolBar* parent)
    : TButtonControl(owner, new QToolButton(parent->Widget())) {
    auto* button = static_cast<QToolButton*>(Widget());
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Clicking a tool button leaves the keyboard focus where it was, for example in an edit box.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    SetBounds(0, ToolBarWidget::kChildTop, parent->ButtonWidth(), parent->ButtonHeight());
}

TButton::TButton(TComponent* owner, QWidget* parent) : TButtonControl(owner, new QPushButton(parent)) {
    auto* button = static_cast<QPushButton*>(Widget());
    // Qt could otherwise make a focused button the default of a dialog; here SetDefault decides
    // it.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
}

void TButton::SetDefault(bool isDefault) {
    default_ = isDefault;
    auto* button = static_cast<QPushButton*>(Widget());
    button->setDefault(isDefault);
    // The previous filter goes first, so repeated calls leave at most one for this button. The new
    // one is installed on the window the button belongs to now, so call this once the button is in
    // its final window.
    delete defaultKeys_;
    defaultKeys_ = isDefault ? new DefaultButtonKeys(button->window(), button) : nullptr;
}

TLabel::TLabel(TComponent* owner, QWidget* parent) : TControl(owner, new QLabel(parent)) {
    auto* label = static_cast<QLabel*>(Widget());
    // Blanks in a caption are part of its layout: plain text keeps them.
    label->setTextFormat(Qt::PlainText);
    label->setFocusPolicy(Qt::NoFocus);
    SetAlignment(taLeftJustify);
}

TLabel::TLabel(TComponent* owner, TControl* parent) : TLabel(owner, parent->Widget()) { TakeColor(parent->Color()); }

void TLabel::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    static_cast<QLabel*>(Widget())->setText(FromLatin1(caption));
}

void TLabel::SetColor(TColor color) {
    TControl::SetColor(color);
    PaintBackground(color);
}

void TLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment == taRightJustify)
        horizontal = Qt::AlignRight;
    else if (alignment == taCenter)
        horizontal = Qt::AlignHCenter;
    // The vertical part is fixed at the top, where QLabel by itself would centre the text.
    static_cast<QLabel*>(Widget())->setAlignment(horizontal | Qt::AlignTop);
}

// The callback captures this before the object is complete, which is fine because it reads
// onDblClick_ only when a double click arrives.
TEdit::TEdit(TComponent* owner, QWidget* parent)
    : TControl(owner, new EditWidget(parent, [this] { RunHandler(onDblClick_, this); })) {}

std::string TEdit::Text() const {
    // Characters outside Latin-1 do not survive this conversion.
    return static_cast<QLineEdit*>(Widget())->text().toLatin1().toStdString();
}

void TEdit::SetText(const std::string& text) { static_cast<QLineEdit*>(Widget())->setText(FromLatin1(text)); }

void TEdit::SetOnDblClick(TNotifyEvent handler) { onDblClick_ = std::move(handler); }

void TEdit::SetOnReturnKey(TNotifyEvent handler) {
    onReturnKey_ = std::move(handler);
    // The box keeps Return for itself from this call on, even if the handler passed is empty.
    static_cast<EditWidget*>(Widget())->SetOnReturnPressed([this] { RunHandler(onReturnKey_, this); });
}

// Sends the four events of a real double click, so the box does its own selection before
// onDblClick_ runs. They are delivered synchronously, and the handler has finished when this
// returns. A box of 100 by 20 is hit at (50, 10).
void TEdit::DblClick() {
    QWidget* box = Widget();
    const QPointF centre(box->width() / 2.0, box->height() / 2.0);
    SendMouse(box, QEvent::MouseButtonPress, centre);
    SendMouse(box, QEvent::MouseButtonRelease, centre);
    SendMouse(box, QEvent::MouseButtonDblClick, centre);
    SendMouse(box, QEvent::MouseButtonRelease, centre);
}
