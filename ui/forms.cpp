/*
 * Implements the top-level window on a Qt widget. The widget supplies the drawing surface and
 * reports window events through a table of hooks, which the constructor ties to the state kept
 * behind impl_. Changes of colour or view go through Invalidate, which queues one Refresh; Refresh
 * erases the canvas, runs the paint handler and has the widget show the result. Input hooks run
 * the caller's handlers through Application->HandleEvent. ShowModal runs a nested event loop,
 * which the closing hook ends.
 */
#include "ui/forms.h"

#include "ui/application.h"
#include "ui/controls.h"
#include "ui/form_widget.h"
#include "ui/screen_fit.h"
#include "ui/qt_values.h"
#include "text/exceptions.h"
#include "ui/shortcuts.h"

#include <QAction>
#include <QEventLoop>
#include <QMenu>
#include <QFont>
#include <QMetaObject>
#include <QResizeEvent>
#include <QCoreApplication>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace {

// The classic Windows frame around the client area.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 39;

}  // namespace

// The hooks and queued calls keep plain pointers to this object or to the form, so it lives on the
// heap at one address for as long as the widget does.
struct TForm::Impl {
    Impl(TForm* form, WorkerPool& pool) : self(form), canvas(nullptr, pool) {}

    void ReplaceSurface() {
        // The canvas gets the new surface and the view scaled for it before the repaint, which
        // draws through both.
        canvas.SetSurface(widget->Surface());
        // A new screen may have another device pixel ratio.
        canvas.SetView(OnDevicePixels(view, widget->DevicePixelRatio()));
        self->RepaintFromWindowSystem();
    }

    // A hidden window gets its resize events only when shown: its surface
    // and its toolbar follow now all the same.
    void ReportResizeWhileHidden(const QSize& oldSize) {
        if (widget->isVisible() || widget->size() == oldSize)
            return;
        // Sent, not posted: the widget has handled it by the time SetClientSize looks at
        // resizeShortOfMemory.
        QResizeEvent event(widget->size(), oldSize);
        QCoreApplication::sendEvent(widget.get(), &event);
    }

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
        if (onMouseDown)
            Application->HandleEvent([&] { onMouseDown(self, button, shift, x, y); });
    }

    // The actions waiting for the first expose run from the message loop,
    // once the expose has been handled and the window painted.
    void Exposed() {
        self->RepaintFromWindowSystem();
        exposedOnce = true;
        // The exchange empties the list before the loop, so an action is queued once and later
        // exposes find nothing to run. The widget is the timer's context: if it is destroyed
        // first, the action is dropped.
        for (auto& action : std::exchange(afterFirstExpose, {}))
            QTimer::singleShot(0, widget.get(), std::move(action));
    }

    bool TakesFile(const std::string& path) const {
        if (!onFileDrop)
            return false;
        // Taking unsigned char keeps bytes above 127 from reaching std::tolower as negative
        // numbers, for which it is undefined.
        const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
        return std::any_of(dropExtensions.begin(), dropExtensions.end(), [&](const std::string& extension) {
            // The length test comes first, as the subtraction would otherwise step before the
            // start of the path. For "a.PNG" and ".png" the comparison starts at offset 5 - 4 = 1
            // and matches. An empty extension matches any path.
            return path.size() >= extension.size() &&
                   std::equal(extension.begin(), extension.end(), path.end() - extension.size(),
                              [&](char a, char b) { return lower(a) == lower(b); });
        });
    }

    void FileDropped(const std::string& path) {
        Application->HandleEvent([&] { onFileDrop(self, path); });
    }

    // The frame is reckoned as the classic one, a little larger than most.
    // Transient for the owner's window, which the window manager then keeps
    // it above and with, and centred over it.
    void StandOver(TForm& owner) {
        const QWidget* ownerWidget = owner.Widget();
        // Asking for the id makes Qt create the native window; until then windowHandle() is null.
        widget->winId();
        widget->windowHandle()->setTransientParent(ownerWidget->windowHandle());
        // Client areas, whatever the frames around them.
        widget->setGeometry(QRect(ownerWidget->geometry().center() - QPoint(widget->width() / 2, widget->height() / 2),
                                  widget->size()));
    }

    void FitInsideScreen() {
        const QRect outer(widget->pos(), widget->size() + QSize(kFrameWidth, kFrameHeight));
        const QRect fitted = FitInside(outer, AvailableScreenAreaAt(outer.center()));
        if (fitted == outer)
            return;
        // SetBounds takes the frame off again, so a window that only has to move keeps its client
        // size.
        self->SetBounds(fitted.left(), fitted.top(), fitted.width(), fitted.height());
    }

    // The window went back to its size for want of memory for a larger
    // surface: a resize of ours raises the error, one of the window
    // system's (a maximise, a drag of the frame) shows it once the event is
    // over.
    void SurfaceShortOfMemory() {
        if (resizing) {
            // Only noted here, because an exception must not travel through Qt's event delivery;
            // SetClientSize throws once the resize has returned.
            resizeShortOfMemory = true;
            return;
        }
        QTimer::singleShot(0, widget.get(), [] { Application->ShowException(Exception("Out of memory")); });
    }

    // Answers the widget whether the close may go on. A modal showing is not asked about and just
    // has its loop ended; otherwise the query decides, and the main window's close then terminates
    // the application.
    bool Closing() {
        if (!modalLoop && closeQuery) {
            // A query that raises keeps the window open.
            bool mayClose = false;
            Application->HandleEvent([&] { mayClose = closeQuery(); });
            if (!mayClose)
                return false;
        }
        if (modalLoop)
            modalLoop->quit();
        else if (Application && Application->MainForm() == self)
            Application->Terminate();
        return true;
    }
    std::function<bool()> closeQuery;

    TForm* self;
    std::unique_ptr<FormWidget> widget;
    TCanvas canvas;
    // In logical pixels; the canvas draws through it on the device pixels.
    ViewTransform view;
    std::string caption;
    TColor color = clBtnFace;
    // True from Invalidate until the next Refresh, so that many requests in one handler cost one
    // repaint.
    bool repaintPending = false;
    // Points to the loop on ShowModal's stack while it runs, and is null otherwise.
    QEventLoop* modalLoop = nullptr;
    bool exposedOnce = false;
    // SetClientSize is resizing the window, and found no memory for it.
    bool resizing = false;
    bool resizeShortOfMemory = false;
    std::vector<std::function<void()>> afterFirstExpose;
    TNotifyEvent onCreate;
    TNotifyEvent onPaint;
    TNotifyEvent onViewChange;
    TMouseEvent onMouseDown;
    std::vector<std::string> dropExtensions;
    TFileDropEvent onFileDrop;
    std::vector<std::unique_ptr<TComponent>> components;
    // The functions are called anew each time the menu opens. Without `checked` the item has no
    // check mark, and without `enabled` it can be chosen.
    struct MenuItem {
        std::function<std::string()> caption;
        TNotifyEvent handler;
        std::function<bool()> checked;
        std::function<bool()> enabled;
    };
    TPointerEvents pointer;
    std::function<void(QPainter&)> overlay;

    template <class Event, class... Args>
    void Pointer(const Event& event, Args... args) {
        if (event)
            Application->HandleEvent([&] { event(args...); });
    }
    // An item without a handler is a separator.
    std::vector<MenuItem> contextMenu;

    // The menu is shown without waiting for it: its command runs as an
    // event handler of its own when chosen.
    void OpenContextMenu(int x, int y) {
        if (contextMenu.empty())
            return;
        auto* menu = new QMenu(widget.get());
        // popup() returns at once, so nobody here is left to delete the menu: it deletes itself on
        // closing, or goes with the window, its parent.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (const MenuItem& item : contextMenu) {
            // Tested before the caption is asked for: a separator's caption function is empty, and
            // calling it would throw.
            if (!item.handler) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(FromLatin1(item.caption()));
            if (item.checked) {
                action->setCheckable(true);
                action->setChecked(item.checked());
            }
            if (item.enabled)
                action->setEnabled(item.enabled());
            // The command runs from the message loop once the menu has
            // handled the key or click that chose it: a command's own dialog
            // would otherwise run inside that event, and the menu, closed and
            // deleted meanwhile, go on with it afterwards.
            QObject::connect(action, &QAction::triggered, widget.get(), [this, handler = item.handler] {
                QMetaObject::invokeMethod(
                    widget.get(), [this, handler] { Application->HandleEvent([&] { handler(self); }); },
                    Qt::QueuedConnection);
            });
        }
        menu->popup(widget->mapToGlobal(QPoint(x, y)));
    }
};

TForm::TForm(TComponent* owner, WorkerPool& pool) : TComponent(owner), impl_(std::make_unique<Impl>(this, pool)) {
    Impl* impl = impl_.get();
    FormWidget::Hooks hooks;
    hooks.surfaceReplaced = [impl] { impl->ReplaceSurface(); };
    // Unlike surfaceReplaced, this neither erases nor runs the paint handler, so what the surface
    // holds stays as it is.
    hooks.surfaceResized = [impl] {
        impl->canvas.SetSurface(impl->widget->Surface());
        impl->widget->update();
    };
    hooks.surfaceShortOfMemory = [impl] { impl->SurfaceShortOfMemory(); };
    hooks.exposed = [impl] { impl->Exposed(); };
    hooks.mouseDown = [impl](TMouseButton button, TShiftState shift, int x, int y) {
        impl->MouseDown(button, shift, x, y);
    };
    // Each notch multiplies the scale by kNotch: two notches give its square, one notch back its
    // reciprocal, and a fraction of a notch a correspondingly smaller step.
    hooks.wheel = [this](double notches, double x, double y) {
        SetView(ZoomedAbout(View(), std::pow(ViewTransform::kNotch, notches), x, y));
    };
    hooks.middleDrag = [this](double dx, double dy) { SetView(Panned(View(), dx, dy)); };
    hooks.contextMenu = [impl](int x, int y) { impl->OpenContextMenu(x, y); };
    hooks.leftPress = [impl](double x, double y, bool shift) { impl->Pointer(impl->pointer.press, x, y, shift); };
    hooks.leftDrag = [impl](double x, double y) { impl->Pointer(impl->pointer.drag, x, y); };
    hooks.leftRelease = [impl](double x, double y) { impl->Pointer(impl->pointer.release, x, y); };
    hooks.doubleClick = [impl](double x, double y) { impl->Pointer(impl->pointer.doubleClick, x, y); };
    hooks.overlay = [impl](QPainter& painter) {
        if (impl->overlay)
            Application->HandleEvent([&] { impl->overlay(painter); });
    };
    hooks.closing = [impl] { return impl->Closing(); };
    hooks.takesFile = [impl](const std::string& path) { return impl->TakesFile(path); };
    hooks.fileDropped = [impl](const std::string& path) { impl->FileDropped(path); };
    hooks.takeDamage = [impl] {
        const TRect damage = impl->canvas.TakeDamage();
        // The damage ends before Right and Bottom, while a QRect made from two points includes
        // both corners. Left 10 and Right 20 become columns 10 to 19, ten wide; equal edges give
        // an empty rectangle.
        return QRect(QPoint(damage.Left, damage.Top), QPoint(damage.Right - 1, damage.Bottom - 1));
    };
    hooks.drawPending = [impl] { impl->canvas.Flush(); };
    impl->widget = std::make_unique<FormWidget>(std::move(hooks));
    impl->canvas.SetSurface(impl->widget->Surface());
    // Last, because the surface hooks reach the widget and the canvas through impl and need both
    // in place.
    impl->widget->MatchSurfaceToSize();
}

TForm::~TForm() {
    // Controls first: their widgets are children of the window.
    impl_->components.clear();
    // The window goes while the rest of the state still stands, since its hooks point into that
    // state.
    impl_->widget.reset();
}

void TForm::Own(std::unique_ptr<TComponent> component) {
    impl_->components.push_back(std::move(component));
}

std::string TForm::Caption() const { return impl_->caption; }

void TForm::SetCaption(const std::string& caption) {
    impl_->caption = caption;
    // Window titles are read as UTF-8, unlike menu captions and font families, which are read as
    // Latin-1.
    impl_->widget->setWindowTitle(QString::fromUtf8(caption.c_str(), static_cast<int>(caption.size())));
}

void TForm::SetBounds(int left, int top, int outerWidth, int outerHeight) {
    impl_->widget->move(left, top);
    // An outer size of 816 by 639 gives a client area of 800 by 600. A size smaller than the frame
    // comes out negative and is raised to zero by SetClientSize.
    SetClientSize(outerWidth - kFrameWidth, outerHeight - kFrameHeight);
}

int TForm::Left() const { return impl_->widget->x(); }
int TForm::Top() const { return impl_->widget->y(); }
int TForm::ClientWidth() const { return impl_->widget->width(); }
int TForm::ClientHeight() const { return impl_->widget->height(); }

void TForm::SetClientSize(int width, int height) {
    const QSize oldSize = impl_->widget->size();
    // The flag covers both ways the resize can reach the widget, the direct one and the event sent
    // to a hidden window, so that a shortage in either is thrown from here and not shown later in
    // a box.
    impl_->resizing = true;
    impl_->resizeShortOfMemory = false;
    impl_->widget->resize(std::max(width, 0), std::max(height, 0));
    impl_->ReportResizeWhileHidden(oldSize);
    impl_->resizing = false;
    if (impl_->resizeShortOfMemory)
        throw Exception("Out of memory");
}

void TForm::SetClientHeightKeepingPicture(int height) {
    FormWidget& widget = *impl_->widget;
    widget.KeepPictureOnResize(true);
    // The destructor switches the mode off even when SetClientSize throws; left on, it would also
    // apply to later resizes.
    struct Reset {
        FormWidget& widget;
        ~Reset() { widget.KeepPictureOnResize(false); }
    } reset{widget};
    SetClientSize(ClientWidth(), height);
}

void TForm::SetFont(const std::string& family, int pixelHeight) {
    QFont font(QString::fromLatin1(family.c_str(), static_cast<int>(family.size())));
    font.setPixelSize(pixelHeight);
    impl_->widget->setFont(font);
}

void TForm::SetResizable(bool resizable) {
    QWidget* widget = impl_->widget.get();
    if (resizable) {
        widget->setMinimumSize(0, 0);
        widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        // Sets both the minimum and the maximum to the present size, which the other branch
        // undoes. Qt holds resize() to these limits too, so the wanted size must be set before the
        // window is fixed.
        widget->setFixedSize(widget->size());
    }
}

void TForm::SetTabOrder(const std::vector<TControl*>& controls) {
    // Links neighbours in pairs, so an empty list or a single control changes nothing.
    for (std::size_t i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1]->Widget(), controls[i]->Widget());
}

TColor TForm::Color() const { return impl_->color; }

void TForm::SetColor(TColor color) {
    if (color == impl_->color)
        return;
    impl_->color = color;
    Invalidate();
}

TCanvas* TForm::Canvas() { return &impl_->canvas; }

const ViewTransform& TForm::View() const { return impl_->view; }

void TForm::SetView(const ViewTransform& view) {
    if (view == impl_->view)
        return;
    // Stored before the handler runs, so that the handler reads the new view from View(), and
    // setting the same view again from there returns at once.
    impl_->view = view;
    impl_->canvas.SetView(OnDevicePixels(view, impl_->widget->DevicePixelRatio()));
    if (impl_->onViewChange)
        impl_->onViewChange(this);
    Invalidate();
}

void TForm::Invalidate() {
    if (impl_->repaintPending)
        return;
    impl_->repaintPending = true;
    // Queued behind the current handler; dropped if the window goes first.
    QMetaObject::invokeMethod(
        impl_->widget.get(),
        [this] {
            // A Refresh made in the meantime has cleared the flag, and this call then does
            // nothing. If Invalidate was called again after it, two calls are queued: the first
            // repaints and the second finds the flag down.
            if (impl_->repaintPending)
                Refresh();
        },
        Qt::QueuedConnection);
}

// The flag is cleared before the paint handler runs, so an Invalidate from inside that handler
// queues another repaint and is not lost.
void TForm::Refresh() {
    // A repaint now satisfies one that was asked for.
    impl_->repaintPending = false;
    impl_->canvas.FillSurface(ColorToRGB(impl_->color));
    if (impl_->onPaint)
        Application->HandleEvent([this] { impl_->onPaint(this); });
    // The whole surface is new: show all of it.
    impl_->canvas.TakeDamage();
    impl_->widget->update();
}

void TForm::RepaintFromWindowSystem() { Refresh(); }

void TForm::Show() { impl_->widget->show(); }
void TForm::Hide() { impl_->widget->hide(); }
bool TForm::Visible() const { return impl_->widget->isVisible(); }
void TForm::KeepInsideScreen() { impl_->FitInsideScreen(); }

void TForm::SetDialogFrame() {
    // Replaces all the window's flags. With CustomizeWindowHint Qt adds no default buttons,
    // leaving just the title and close button named here. Qt also hides a visible window when its
    // flags change.
    impl_->widget->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowCloseButtonHint);
}

int TForm::ShowModal() {
    QWidget* widget = impl_->widget.get();
    // Qt applies a change of modality only when the window is next shown, so one already showing
    // is hidden first.
    widget->hide();
    widget->setWindowModality(Qt::ApplicationModal);
    if (TForm* owner = Application ? Application->MainForm() : nullptr; owner && owner != this && owner->Visible())
        impl_->StandOver(*owner);
    // After the centring, which may have put the window partly off the screen when the owner
    // stands near an edge.
    impl_->FitInsideScreen();
    widget->show();
    QEventLoop loop;
    impl_->modalLoop = &loop;
    // Blocks until the closing hook quits the loop, whether Close() or the window's close button
    // set it off.
    loop.exec(QEventLoop::DialogExec);
    // From here on a close counts as an ordinary one again, with its query. The modality is also
    // put back, for a later Show().
    impl_->modalLoop = nullptr;
    widget->hide();
    widget->setWindowModality(Qt::NonModal);
    return 0;
}

void TForm::Close() { impl_->widget->close(); }

void TForm::WhenFirstExposed(std::function<void()> action) {
    // Exposed() sets this flag before its queued actions run, so an action that registers another
    // has it queued directly.
    if (impl_->exposedOnce)
        QTimer::singleShot(0, impl_->widget.get(), std::move(action));
    else
        impl_->afterFirstExpose.push_back(std::move(action));
}

void TForm::SetOnFileDrop(std::vector<std::string> extensions, TFileDropEvent handler) {
    impl_->dropExtensions = std::move(extensions);
    impl_->onFileDrop = std::move(handler);
    // An empty handler turns drops off for the whole window.
    impl_->widget->setAcceptDrops(static_cast<bool>(impl_->onFileDrop));
}

// The leading :: in the body picks the free function; the plain name would find this member.
void TForm::AddShortCut(const std::string& keys, TNotifyEvent handler) {
    ::AddShortCut(impl_->widget.get(), keys, [this, handler = std::move(handler)] {
        Application->HandleEvent([&] { handler(this); });
    });
}

void TForm::SetOnCreate(TNotifyEvent handler) { impl_->onCreate = std::move(handler); }
void TForm::SetOnPaint(TNotifyEvent handler) { impl_->onPaint = std::move(handler); }
void TForm::SetOnViewChange(TNotifyEvent handler) { impl_->onViewChange = std::move(handler); }
void TForm::SetOnMouseDown(TMouseEvent handler) { impl_->onMouseDown = std::move(handler); }

void TForm::AddContextMenuItem(const std::string& caption, TNotifyEvent handler, std::function<bool()> checked) {
    // The fixed text is wrapped in a function so that both kinds of item open through the same
    // code.
    impl_->contextMenu.push_back({[caption] { return caption; }, std::move(handler), std::move(checked), nullptr});
}

void TForm::AddContextMenuItem(std::function<std::string()> caption, TNotifyEvent handler,
                               std::function<bool()> checked, std::function<bool()> enabled) {
    impl_->contextMenu.push_back({std::move(caption), std::move(handler), std::move(checked), std::move(enabled)});
}

void TForm::SetPointerEvents(TPointerEvents events) { impl_->pointer = std::move(events); }

void TForm::SetOnCloseQuery(std::function<bool()> mayClose) { impl_->closeQuery = std::move(mayClose); }

void TForm::SetOnOverlay(std::function<void(QPainter&)> paint) { impl_->overlay = std::move(paint); }

void TForm::UpdateOverlay() { impl_->widget->update(); }

// An item with no handler, which OpenContextMenu draws as a separator.
void TForm::AddContextMenuSeparator() { impl_->contextMenu.push_back({}); }

void TForm::DoCreate() {
    if (impl_->onCreate)
        impl_->onCreate(this);  // an error here ends start-up in the entry function
}

QWidget* TForm::Widget() const { return impl_->widget.get(); }
