/*
 * Keeps a label placed just above the toolbar and trades window height for it. SetShown resizes
 * the form by the label's height, and an event filter on the form's widget places the label again
 * at each resize, its position worked out from the form's current size.
 */
#include "app/status_line.h"

#include "ui/controls.h"
#include "ui/forms.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

StatusLine::StatusLine(TForm& form, const TToolBar& toolBar)
    : form_(form), toolBar_(toolBar), label_(new QLabel(form.Widget())) {
    label_->setTextFormat(Qt::PlainText);
    label_->setContentsMargins(6, 0, 6, 0);
    label_->setAutoFillBackground(true);
    QPalette palette = label_->palette();
    palette.setColor(QPalette::Window, QColor(240, 240, 240));
    palette.setColor(QPalette::WindowText, Qt::black);
    label_->setPalette(palette);
    // A press on the line is not a press on the drawing area.
    label_->setAttribute(Qt::WA_NoMousePropagation);
    label_->hide();
    form.Widget()->installEventFilter(this);
}

void StatusLine::SetShown(bool shown) {
    if (shown == shown_)
        return;
    const int height = Height();
    // Resized before shown_ changes: if this raises, the line still counts as it did, and a later
    // call can try again.
    form_.SetClientHeightKeepingPicture(form_.ClientHeight() + (shown ? height : -height));
    shown_ = shown;
    Place();
    label_->setVisible(shown);
}

void StatusLine::SetText(const std::string& text) { label_->setText(QString::fromStdString(text)); }

std::string StatusLine::Text() const { return label_->text().toStdString(); }

// With a client height of 400, a toolbar of 30 and a line of 19, the top is 351.
int StatusLine::Top() const { return form_.ClientHeight() - toolBar_.Height() - Height(); }

int StatusLine::Height() const { return label_->fontMetrics().height() + 4; }

bool StatusLine::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_.Widget() && event->type() == QEvent::Resize)
        Place();
    // The event is passed on, so the form still handles its own resize.
    return QObject::eventFilter(watched, event);
}

void StatusLine::Place() { label_->setGeometry(0, Top(), form_.ClientWidth(), Height()); }
