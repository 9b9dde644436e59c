#pragma once

#include "app/Unit1.h"

#include <algorithm>

// The drawing area: the client area above the toolbar, in window pixels.
struct DrawingArea {
    int width;
    int height;
};

inline DrawingArea DrawingAreaOf(const TForm1& form) {
    return {form.ClientWidth(), std::max(1, std::min(form.ClientHeight(), form.ToolBar1->Top()))};
}
