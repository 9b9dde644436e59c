#include "ui/form_widget.h"

#include "ui/device_pixels.h"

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
#include <chrono>
#include <cstring>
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

// A surface of `size` device pixels, or a null image where memory is short.
// Qt paints the window through a backing store of the window's pixels, which
// must fit beside it: Qt's painting crashes on a backing store it could not
// allocate.
QImage NewSurface(const QSize& size) {
    QImage surface(size, QImage::Format_RGB32);
    if (surface.isNull() || QImage(size, QImage::Format_ARGB32_Premultiplied).isNull())
        return {};
    return surface;
}

// How long after a resize that keeps the picture its exposes are waited for
// (the window system may send one for each part it adds); an expose later
// than that is one of its own.
constexpr std::chrono::milliseconds kResizeExposeWait{500};

}  // namespace

FormWidget::FormWidget(Hooks hooks) : hooks_(std::move(hooks)) {
    // The surface covers every pixel: Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click on the form's own area takes the keyboard focus from a control
    // (the interval box would otherwise keep the letters the window's keys
    // use).
    setFocusPolicy(Qt::ClickFocus);
    LiveForms().push_back(this);
}

FormWidget::~FormWidget() {
    auto& forms = LiveForms();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
}

bool FormWidget::MatchSurfaceToSize() {
    const double ratio = DevicePixelRatio();
    const QSize deviceSize = DeviceSize(size(), ratio);
    if (surface_.size() == deviceSize && surface_.devicePixelRatio() == ratio)
        return true;
    // An empty window has a null surface.
    QImage surface = NewSurface(deviceSize);
    if (surface.isNull() && !deviceSize.isEmpty() && !surface_.isNull()) {
        // The window goes back to the size of the surface it has.
        resize(surfaceSize_);
        hooks_.surfaceShortOfMemory();
        return false;
    }
    const bool keep = keepPicture_ && !surface.isNull() && !surface_.isNull() && surface_.devicePixelRatio() == ratio;
    if (keep)
        CopyPicture(surface);
    // Otherwise nothing of the old picture is kept: the repaint that follows
    // draws anew.
    surface_ = std::move(surface);
    surfaceSize_ = size();
    // Qt then puts each surface pixel on one device pixel of the screen.
    surface_.setDevicePixelRatio(ratio);
    if (keep) {
        // The window system exposes the window it resized, which would
        // repaint it anew; the surface shows as it is instead.
        if (isVisible())
            resizeExposeDue_.setRemainingTime(kResizeExposeWait);
        hooks_.surfaceResized();
    } else {
        hooks_.surfaceReplaced();
    }
    return true;
}

void FormWidget::CopyPicture(QImage& to) {
    // What is still recorded belongs to the picture.
    if (hooks_.drawPending)
        hooks_.drawPending();
    to.fill(Qt::white);
    const int rows = std::min(to.height(), surface_.height());
    const auto rowBytes = static_cast<std::size_t>(std::min(to.bytesPerLine(), surface_.bytesPerLine()));
    for (int y = 0; y < rows; ++y)
        std::memcpy(to.scanLine(y), surface_.constScanLine(y), rowBytes);
}

void FormWidget::ShowDrawingsOfAllForms() {
    for (FormWidget* form : LiveForms()) {
        const QRect damage = form->hooks_.takeDamage
                                 ? LogicalCover(form->hooks_.takeDamage(), form->DevicePixelRatio())
                                 : form->rect();
        if (!damage.isEmpty())
            form->update(damage);
    }
}

bool FormWidget::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // Moved to a screen of another device pixel ratio: a surface of its
    // pixels, drawn anew.
    if (event->type() == QEvent::ScreenChangeInternal)
        MatchSurfaceToSize();
    return handled;
}

void FormWidget::paintEvent(QPaintEvent* event) {
    if (hooks_.drawPending)
        hooks_.drawPending();
    QPainter painter(this);
    // Whole device pixels, so the surface is copied, not resampled.
    const double ratio = DevicePixelRatio();
    const QRect damaged = DeviceCover(event->rect(), ratio);
    const QRectF shownAt(damaged.left() / ratio, damaged.top() / ratio, damaged.width() / ratio,
                         damaged.height() / ratio);
    painter.drawImage(shownAt, surface_, QRectF(damaged));
    if (hooks_.overlay)
        hooks_.overlay(painter);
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
    if (watched == watchedWindow_ && event->type() == QEvent::Expose && watchedWindow_->isExposed()) {
        if (resizeExposeDue_.hasExpired())
            hooks_.exposed();
        else
            update();
    }
    return QWidget::eventFilter(watched, event);
}

void FormWidget::mousePressEvent(QMouseEvent* event) {
    const auto button = ToMouseButton(event->button());
    if (!button)
        return;
    // On a HiDPI screen a logical pixel holds several device pixels; the
    // press is over the one under the mouse's exact position.
    const QPointF at = ExactPosition(event);
    const QPoint pixel = DevicePixelAt(at, DevicePixelRatio());
    hooks_.mouseDown(*button, ToShiftState(event->modifiers(), event->buttons()), pixel.x(), pixel.y());
    // The press has picked its colour first; a middle press then drags the
    // view, a right press opens the menu.
    if (*button == mbMiddle)
        middleAt_ = at;
    if (*button == mbLeft && hooks_.leftPress) {
        leftHeld_ = true;
        hooks_.leftPress(at.x(), at.y(), event->modifiers() & Qt::ShiftModifier);
    }
    if (*button == mbRight && hooks_.contextMenu)
        hooks_.contextMenu(at.toPoint().x(), at.toPoint().y());
}

void FormWidget::mouseMoveEvent(QMouseEvent* event) {
    if (leftHeld_ && (event->buttons() & Qt::LeftButton) && hooks_.leftDrag) {
        const QPointF at = ExactPosition(event);
        hooks_.leftDrag(at.x(), at.y());
    }
    if (!middleAt_ || !(event->buttons() & Qt::MiddleButton))
        return;
    const QPointF at = ExactPosition(event);
    const QPointF moved = at - *middleAt_;
    middleAt_ = at;
    if (hooks_.middleDrag && !moved.isNull())
        hooks_.middleDrag(moved.x(), moved.y());
}

void FormWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton)
        middleAt_.reset();
    if (event->button() == Qt::LeftButton && leftHeld_) {
        leftHeld_ = false;
        const QPointF at = ExactPosition(event);
        if (hooks_.leftRelease)
            hooks_.leftRelease(at.x(), at.y());
    }
}

void FormWidget::wheelEvent(QWheelEvent* event) {
    // 120 is one notch of a common wheel; touchpads send smaller steps.
    constexpr double kNotchDelta = 120;
    const int delta = event->angleDelta().y();
    if (delta == 0 || !hooks_.wheel)
        return;
    const QPointF at = ExactPosition(event);
    hooks_.wheel(delta / kNotchDelta, at.x(), at.y());
    event->accept();
}

QPointF FormWidget::ExactPosition(const QSinglePointEvent* event) const {
    return event->scenePosition() - QPointF(mapTo(window(), QPoint(0, 0)));
}

// Qt has already delivered the second press of a double click, which was the
// mouse-down; the double click itself comes after it.
void FormWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !hooks_.doubleClick)
        return;
    const QPointF at = ExactPosition(event);
    hooks_.doubleClick(at.x(), at.y());
}

void FormWidget::closeEvent(QCloseEvent* event) {
    if (hooks_.closing())
        event->accept();
    else
        event->ignore();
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
