#include "ui/form_widget.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QExposeEvent>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

std::vector<FormWidget*>& LiveForms() {
    static std::vector<FormWidget*> forms;
    return forms;
}

std::optional<TMouseButton> ToMouseButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return mbLeft;
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return std::nullopt;
    }
}

TShiftState ToShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= ssShift;
    if (modifiers & Qt::AltModifier) shift |= ssAlt;
    if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
    if (buttons & Qt::LeftButton) shift |= ssLeft;
    if (buttons & Qt::RightButton) shift |= ssRight;
    if (buttons & Qt::MiddleButton) shift |= ssMiddle;
    return shift;
}

}  // namespace

FormWidget::FormWidget(Hooks hooks) : hooks_(std::move(hooks)) {
    // The surface covers every pixel: Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    LiveForms().push_back(this);
}

FormWidget::~FormWidget() {
    auto& forms = LiveForms();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
}

void FormWidget::MatchSurfaceToSize() {
    if (surface_.size() == size())
        return;
    // Nothing of the old picture is kept: the repaint that follows draws anew.
    surface_ = QImage(size(), QImage::Format_RGB32);
    hooks_.surfaceReplaced();
}

void FormWidget::ShowDrawingsOfAllForms() {
    for (FormWidget* form : LiveForms()) {
        const QRect damage = form->hooks_.takeDamage ? form->hooks_.takeDamage() : form->rect();
        if (!damage.isEmpty())
            form->update(damage);
    }
}

void FormWidget::paintEvent(QPaintEvent* event) {
    if (hooks_.drawPending)
        hooks_.drawPending();
    QPainter painter(this);
    const QRect damaged = event->rect();
    painter.drawImage(damaged, surface_, damaged);
}

void FormWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    MatchSurfaceToSize();
}

void FormWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Damage that the window system reports arrives at the window handle.
    if (QWindow* window = windowHandle(); window && window != watchedWindow_) {
        window->installEventFilter(this);
        watchedWindow_ = window;
    }
}

bool FormWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Expose && watchedWindow_->isExposed())
        hooks_.exposed();
    return QWidget::eventFilter(watched, event);
}

void FormWidget::mousePressEvent(QMouseEvent* event) {
    const auto button = ToMouseButton(event->button());
    if (!button)
        return;
    const QPoint at = event->position().toPoint();
    hooks_.mouseDown(*button, ToShiftState(event->modifiers(), event->buttons()), at.x(), at.y());
    // The press has picked its colour first; a middle press then drags the
    // view, a right press opens the menu.
    if (*button == mbMiddle)
        middleAt_ = at;
    if (*button == mbRight && hooks_.contextMenu)
        hooks_.contextMenu(at.x(), at.y());
}

void FormWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!middleAt_ || !(event->buttons() & Qt::MiddleButton))
        return;
    const QPoint at = event->position().toPoint();
    const QPoint moved = at - *middleAt_;
    middleAt_ = at;
    if (hooks_.middleDrag && !moved.isNull())
        hooks_.middleDrag(moved.x(), moved.y());
}

void FormWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton)
        middleAt_.reset();
}

void FormWidget::wheelEvent(QWheelEvent* event) {
    // 120 is one notch of a common wheel; touchpads send smaller steps.
    constexpr double kNotchDelta = 120;
    const int delta = event->angleDelta().y();
    if (delta == 0 || !hooks_.wheel)
        return;
    const QPoint at = event->position().toPoint();
    hooks_.wheel(delta / kNotchDelta, at.x(), at.y());
    event->accept();
}

// Qt has already delivered the second press of a double click, which was the
// mouse-down.
void FormWidget::mouseDoubleClickEvent(QMouseEvent* /*event*/) {}

void FormWidget::closeEvent(QCloseEvent* event) {
    hooks_.closing();
    event->accept();
}

std::optional<std::string> FormWidget::TakenFile(const QDropEvent* event) const {
    // A drop only ever copies: a source told that its file was moved may
    // delete it.
    const QMimeData* data = event->mimeData();
    if (!hooks_.takesFile || !(event->possibleActions() & Qt::CopyAction) || data == nullptr || !data->hasUrls())
        return std::nullopt;
    // Of several files, the first that the form takes, as viewers do.
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const std::string path = QFile::encodeName(url.toLocalFile()).toStdString();
        if (hooks_.takesFile(path))
            return path;
    }
    return std::nullopt;
}

void FormWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (TakenFile(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void FormWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (TakenFile(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void FormWidget::dropEvent(QDropEvent* event) {
    const std::optional<std::string> path = TakenFile(event);
    if (!path)
        return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    hooks_.fileDropped(*path);
}
