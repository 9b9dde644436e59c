/*
 * Keeps a bar along its parent's bottom edge by watching the parent's resize events, and passes an
 * edit box's double click to a callback once Qt has handled it.
 */
#include "platform/control_widgets.h"

#include <QEvent>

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
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        AlignToBottom();
    // The resize is only observed: the base returns false, so the form still handles it.
    return QWidget::eventFilter(watched, event);
}

void ToolBarWidget::AlignToBottom() {
    const QWidget* form = parentWidget();
    if (form == nullptr)
        return;
    // With the default height of 29, a form 300 high puts the bar's top at 271.
    setGeometry(0, form->height() - barHeight_, form->width(), barHeight_);
}

EditWidget::EditWidget(QWidget* parent, std::function<void()> doubleClicked)
    : QLineEdit(parent), doubleClicked_(std::move(doubleClicked)) {}

void EditWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    doubleClicked_();
}
