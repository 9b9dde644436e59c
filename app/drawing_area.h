#pragma once

#include "app/Unit1.h"

#include <algorithm>

// The drawing area: the client area above the status line and the toolbar,
// in window pixels.
struct DrawingArea {
    int width;
    int height;
};

inline DrawingArea DrawingAreaOf(const TForm1& form) {
    const int below = form.StatusLineShown() ? form.statusLine->Top() : form.ToolBar1->Top();
    return {form.ClientWidth(), std::max(1, std::min(form.ClientHeight(), below))};
}
