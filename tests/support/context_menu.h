#pragma once

// The drawing area's context menu as a user works it: a right press, then a
// click on an item.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

// The menu a right press opens, once the press has picked its colour.
inline QMenu* RightPress(QWidget* window, QPoint at) {
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, at);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Chooses the item and lets the menu close; the item's command has run.
inline void Choose(QMenu* menu, const std::string& caption) {
    for (QAction* action : menu->actions())
        if (action->text().toStdString() == caption) {
            action->trigger();
            menu->close();
            QApplication::processEvents();
            return;
        }
    ADD_FAILURE() << "no item " << caption;
}

// The items' captions, "(checked)" after a checked one, "-" for a separator.
inline std::vector<std::string> Captions(const QMenu* menu) {
    std::vector<std::string> captions;
    for (const QAction* action : menu->actions())
        captions.push_back(action->isSeparator() ? "-"
                                                 : action->text().toStdString() + (action->isChecked() ? " (checked)" : ""));
    return captions;
}
