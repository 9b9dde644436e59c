#include "app/Unit1.h"

#include "text/list_access.h"

namespace {

// "Brush +" grows the list only while it is this small, so one click can at
// most double it to 6000.
constexpr std::size_t kGrowthCap = 3000;

}  // namespace

// One generation: each circle with a visible word adds its image to the end
// of the list; the circles already there stay where they are.
void TForm1::GrowBrush() {
    snapshot = circles;
    const std::size_t count = snapshot.size();
    for (std::size_t i = 0; i < count; ++i) {
        current = circles[i];
        workText = current.path;
        // Hidden words are read too (a bad character still stops the pass);
        // only their image is dropped.
        const bool visible = ReadPathWord();
        if (!workText.empty() && visible) {
            DrawCircle(current);
            circles.push_back(current);
        }
    }
}

// "Brush +".
void TForm1::Button4Click(TObject*) {
    if (circles.size() <= kGrowthCap)
        GrowBrush();
}

// "Path": exchanging the first two circles changes what the digits 0 and 1 of
// every word name, and which circles "go" takes as the first two movers.
void TForm1::Button3Click(TObject*) {
    current = CheckedAt(circles, 0);
    circles[0] = CheckedAt(circles, 1);
    circles[1] = current;
}
