#pragma once

#include <QLineEdit>
#include <QWidget>

#include <functional>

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

// An edit box that reports a double click after its own handling.
class EditWidget : public QLineEdit {
public:
    EditWidget(QWidget* parent, std::function<void()> doubleClicked);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::function<void()> doubleClicked_;
};
