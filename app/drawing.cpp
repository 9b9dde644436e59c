#include "app/Unit1.h"

#include "platform/list_access.h"

void TForm1::DrawCircle(const circle& c) {
    canvas->Pen()->SetColor(c.colour);
    canvas->Brush()->SetStyle(bsClear);
    if (c.fill)
        canvas->Brush()->SetColor(c.colour);  // makes the brush solid
    const TRect box = BoundingRect(c);
    canvas->Ellipse(box.Left, box.Top, box.Right, box.Bottom);
    canvas->Brush()->SetStyle(bsClear);
}

// The window has already been erased to its colour. While the animation runs
// the repaint leaves it blank: "go" and the per-tick refresh clear it this way.
void TForm1::OnPaint(TObject* /*Sender*/) {
    if (running)
        return;
    for (std::size_t i = 0; i < circles.size(); ++i) {
        current = CheckedAt(circles, static_cast<long long>(i));
        DrawCircle(current);
    }
}
