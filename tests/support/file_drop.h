#pragma once

// Files dragged from a file manager and dropped on a widget, as the window
// system delivers them: the drop follows only when the widget took the drag.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QList>
#include <QMimeData>
#include <QPoint>
#include <QUrl>
#include <QWidget>

#include <QCoreApplication>

// What the widget answered to a drag and its drop.
struct DropAnswer {
    bool dragTaken = false;
    Qt::DropAction dragAction = Qt::IgnoreAction;
    bool dropTaken = false;
    Qt::DropAction dropAction = Qt::IgnoreAction;
};

// The source offers the actions; the modifiers held pick the one proposed
// (Shift proposes a move).
inline DropAnswer DragAndDrop(QWidget* widget, const QList<QUrl>& urls, Qt::DropActions offered,
                              Qt::KeyboardModifiers held = Qt::NoModifier) {
    QMimeData data;
    if (!urls.isEmpty())
        data.setUrls(urls);
    else
        data.setText(QStringLiteral("no files"));
    const QPoint at(10, 10);
    DropAnswer answer;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, held);
    QCoreApplication::sendEvent(widget, &enter);
    answer.dragTaken = enter.isAccepted();
    answer.dragAction = enter.dropAction();
    if (!answer.dragTaken)
        return answer;
    QDropEvent drop(at, offered, &data, Qt::LeftButton, held);
    QCoreApplication::sendEvent(widget, &drop);
    answer.dropTaken = drop.isAccepted();
    answer.dropAction = drop.dropAction();
    return answer;
}

// Whether the widget took the drag (and so the drop) of a source that copies.
inline bool DropUrls(QWidget* widget, const QList<QUrl>& urls) {
    return DragAndDrop(widget, urls, Qt::CopyAction).dropTaken;
}
