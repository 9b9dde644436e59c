#pragma once

#include <QLineEdit>
#include <QObject>
#include <QWidget>

#include <functional>
#include <utility>

// The toolbar's window: keeps itself along the bottom edge of its parent and
// its children at their row.
class ToolBarWidget : public QWidget {
public:
    static constexpr int kChildTop = 2;

    explicit ToolBarWidget(QWidget* parent);
    void SetBarHeight(int height);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AlignToBottom();

    int barHeight_ = 29;
};

class QAbstractButton;

// Return and the keypad's Enter click the button that has the focus, as
// Space does.
class EnterClicksButton : public QObject {
public:
    explicit EnterClicksButton(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractButton* button_;
};

// Return and the keypad's Enter that no control of the window took click
// its default button, wherever the focus is.
class DefaultButtonKeys : public QObject {
public:
    DefaultButtonKeys(QWidget* window, QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractButton* button_;
};

// An edit box that reports a double click after its own handling, and
// Return or the keypad's Enter once a handler is set.
class EditWidget : public QLineEdit {
public:
    EditWidget(QWidget* parent, std::function<void()> doubleClicked);
    void SetOnReturnPressed(std::function<void()> returnPressed) { returnPressed_ = std::move(returnPressed); }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> doubleClicked_;
    std::function<void()> returnPressed_;
};
