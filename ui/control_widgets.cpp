/*
 * Gives Qt widgets the keyboard, mouse and layout behaviour the controls need. The toolbar and the
 * two button helpers work as event filters on another object, while the edit box overrides its own
 * handlers. The Enter handling is shared through IsEnterPress and ClickOnEnter.
 */
#include "ui/control_widgets.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>

namespace {

bool IsEnterPress(QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A held key repeats its press; the button is clicked once.
bool ClickOnEnter(QAbstractButton* button, QEvent* event) {
    if (!IsEnterPress(event))
        return false;
    if (!static_cast<QKeyEvent*>(event)->isAutoRepeat() && button->isEnabled())
        button->click();
    // Repeats and presses on a disabled button are consumed too, so they go no further.
    return true;
}

}  // namespace

ToolBarWidget::ToolBarWidget(QWidget* parent) : QWidget(parent) {
    // A press on the bar is the bar's, never the form's mouse-down.
    setAttribute(Qt::WA_NoMousePropagation);
    if (parent)
        parent->installEventFilter(this);
    AlignToBottom();
}

void ToolBarWidget::SetBarHeight(int height) {
    barHeight_ = height;
    AlignToBottom();
}

bool ToolBarWidget::eventFilter(QObject* watched, QEvent* event) {
    // The parent already has its new size when its resize event arrives.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        AlignToBottom();
    return QWidget::eventFilter(watched, event);
}

void ToolBarWidget::AlignToBottom() {
    const QWidget* form = parentWidget();
    if (form == nullptr)
        return;
    // A form 300 high with a bar of 29 puts the bar's top at 271.
    setGeometry(0, form->height() - barHeight_, form->width(), barHeight_);
}

EditWidget::EditWidget(QWidget* parent, std::function<void()> doubleClicked)
    : QLineEdit(parent), doubleClicked_(std::move(doubleClicked)) {}

void EditWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class goes first, so its word selection is done before the callback sees the box.
    QLineEdit::mouseDoubleClickEvent(event);
    doubleClicked_();
}

// A held key repeats its press; the handler runs once.
void EditWidget::keyPressEvent(QKeyEvent* event) {
    if (returnPressed_ && IsEnterPress(event)) {
        if (!event->isAutoRepeat())
            returnPressed_();
        // Accepting keeps the press from travelling up to the window, where DefaultButtonKeys
        // would click the default button as well.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// The button is the QObject parent, so it deletes this filter with itself.
EnterClicksButton::EnterClicksButton(QAbstractButton* button) : QObject(button), button_(button) {
    button->installEventFilter(this);
}

bool EnterClicksButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == button_ && ClickOnEnter(button_, event))
        return true;
    return QObject::eventFilter(watched, event);
}

DefaultButtonKeys::DefaultButtonKeys(QWidget* window, QAbstractButton* button) : QObject(button), button_(button) {
    window->installEventFilter(this);
}

bool DefaultButtonKeys::eventFilter(QObject* watched, QEvent* event) {
    // The window is looked up at each event: if the button moves to another window, the filter on
    // the old one stops clicking.
    if (watched == button_->window() && ClickOnEnter(button_, event))
        return true;
    return QObject::eventFilter(watched, event);
}
