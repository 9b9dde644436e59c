#pragma once

// The status line: a strip under the drawing area, above the toolbar, that
// tells the state of the scene and the view. Shown, it makes the window
// taller by its own height, so that the drawing area keeps its size and its
// picture; hidden, it gives that height back.

#include <QObject>

#include <string>

class QLabel;
class TForm;
class TToolBar;

class StatusLine : public QObject {
public:
    StatusLine(TForm& form, const TToolBar& toolBar);

    // Raises as TForm::SetClientSize where the taller window finds no memory.
    void SetShown(bool shown);
    bool Shown() const { return shown_; }
    void SetText(const std::string& text);
    std::string Text() const;
    // Its place in the window's client area, in logical pixels.
    int Top() const;
    int Height() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Along the toolbar's top edge, across the window.
    void Place();

    TForm& form_;
    const TToolBar& toolBar_;
    // A child of the form's window, which deletes it.
    QLabel* label_;
    bool shown_ = false;
};
