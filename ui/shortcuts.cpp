/*
 * Binds a key to an action through a QShortcut that the widget owns as its child.
 */
#include "ui/shortcuts.h"

#include "ui/qt_values.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <utility>

void AddShortCut(QWidget* widget, const std::string& keys, std::function<void()> action) {
    auto* shortcut = new QShortcut(QKeySequence(FromLatin1(keys), QKeySequence::PortableText), widget);
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setAutoRepeat(false);
    // With the widget as context, its destruction also ends the connection.
    QObject::connect(shortcut, &QShortcut::activated, widget, std::move(action));
}
