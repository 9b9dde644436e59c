#include "editing/circle_change.h"

#include <ostream>

namespace {

bool SamePlaces(const std::vector<PlacedCircle>& a, const std::vector<PlacedCircle>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].place != b[i].place)
            return false;
    return true;
}

// Takes `out` from the list (last place first, so the earlier places stay
// where they are) and puts `in` into it (first place first, so each lands
// where it was counted).
void Exchange(std::deque<circle>& circles, const std::vector<PlacedCircle>& out, const std::vector<PlacedCircle>& in) {
    if (SamePlaces(out, in)) {
        for (const PlacedCircle& placed : in)
            circles[placed.place] = placed.value;
        return;
    }
    for (auto it = out.rbegin(); it != out.rend(); ++it)
        circles.erase(circles.begin() + static_cast<std::ptrdiff_t>(it->place));
    for (const PlacedCircle& placed : in)
        circles.insert(circles.begin() + static_cast<std::ptrdiff_t>(placed.place), placed.value);
}

// The characters a string keeps outside itself: none while they fit in
// its own storage.
std::size_t HeapBytes(const std::string& text) {
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

}  // namespace

bool operator==(const PlacedCircle& a, const PlacedCircle& b) { return a.place == b.place && a.value == b.value; }

std::ostream& operator<<(std::ostream& out, const PlacedCircle& placed) {
    return out << placed.place << ": " << placed.value;
}

bool CircleChange::InPlace() const { return SamePlaces(before, after); }

void Apply(Scene& scene, const CircleChange& change) { Exchange(scene.circles, change.before, change.after); }

void Revert(Scene& scene, const CircleChange& change) { Exchange(scene.circles, change.after, change.before); }

std::size_t KeptBytes(const circle& c) { return sizeof(circle) + HeapBytes(c.path); }

std::size_t KeptBytes(const CircleChange& change) {
    std::size_t bytes = sizeof change + HeapBytes(change.text);
    for (const auto* side : {&change.before, &change.after}) {
        bytes += side->capacity() * sizeof(PlacedCircle);
        for (const PlacedCircle& placed : *side)
            bytes += HeapBytes(placed.value.path);
    }
    return bytes;
}
