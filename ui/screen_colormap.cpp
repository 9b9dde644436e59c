/*
 * Gives top-level X11 windows their screen's default colormap. An event filter on the application
 * waits for a window's native surface to be created, then compares the window's visual and
 * colormap with those of its screen and changes the colormap if needed. Where there is no X11
 * connection, no filter is installed.
 */
#include "ui/screen_colormap.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// xcb allocates its replies with malloc and leaves them to the caller, so they are released with
// free.
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// The default colormap of the window's screen, when the window has that
// screen's default visual.
void TakeTheDefaultColormap(xcb_connection_t* connection, xcb_window_t window) {
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr),
        &std::free);
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
    // A failed request gives a null reply, and the window then keeps the colormap it has.
    if (!attributes || !geometry)
        return;
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem; xcb_screen_next(&screens)) {
        const xcb_screen_t* screen = screens.data;
        // The root window tells which screen the window is on.
        if (screen->root != geometry->root)
            continue;
        // X accepts a colormap only for the visual it was made for, so windows of another visual
        // are left alone.
        if (attributes->visual == screen->root_visual && attributes->colormap != screen->default_colormap) {
            const std::uint32_t colormap = screen->default_colormap;
            xcb_change_window_attributes(connection, window, XCB_CW_COLORMAP, &colormap);
            // xcb buffers requests; flushing sends the change now instead of with some later
            // request.
            xcb_flush(connection);
        }
        return;
    }
}

// Sees every window's native surface created, before it is first shown.
class ScreenColormapFilter : public QObject {
public:
    static constexpr const char* kName = "orbivane-screen-colormap";

    ScreenColormapFilter(QObject* parent, xcb_connection_t* connection) : QObject(parent), connection_(connection) {
        setObjectName(QString::fromLatin1(kName));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceCreated) {
            // The native window exists by this point, so winId() only reads its id.
            if (auto* window = qobject_cast<QWindow*>(watched); window && window->isTopLevel())
                TakeTheDefaultColormap(connection_, static_cast<xcb_window_t>(window->winId()));
        }
        // The event is passed on, so the window still receives it.
        return QObject::eventFilter(watched, event);
    }

private:
    xcb_connection_t* connection_;
};

}  // namespace

void UseTheScreensColormapForEveryWindow() {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // The filter is a named child of the application, so a second call finds it and stops.
    if (application == nullptr || application->findChild<QObject*>(QString::fromLatin1(ScreenColormapFilter::kName),
                                                                          Qt::FindDirectChildrenOnly))
        return;
    const auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return;
    // The application is the filter's parent and deletes it.
    application->installEventFilter(new ScreenColormapFilter(application, x11->connection()));
}
