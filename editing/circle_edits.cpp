/*
 * Builds each edit as a CircleChange from copies of the scene's circles; the scene comes in const
 * and stays as it was. Places and values are checked along the way, and a failed check throws
 * EEditError before a change is returned. Edits of several chosen circles go through CheckedPlaces
 * first, which gives the increasing places that CircleChange requires. A change fits the list as
 * it stood at the call, so it must be applied before anything else alters that list.
 */
#include "editing/circle_edits.h"

#include "editing/edit_error.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

std::string CirclesNamed(const std::vector<std::size_t>& places) {
    if (places.size() == 1)
        return "circle " + std::to_string(places[0]);
    return std::to_string(places.size()) + " circles";
}

// The places in increasing order, each of an existing circle, none twice.
std::vector<std::size_t> CheckedPlaces(const Scene& scene, std::vector<std::size_t> places) {
    if (places.empty())
        throw EEditError("no circle is chosen");
    // Checked in the order given, before the sort, so the message names the first bad place the
    // caller listed.
    for (const std::size_t place : places)
        CheckPlace(place, scene.circles.size());
    std::sort(places.begin(), places.end());
    // Sorting has put equal places side by side: 3, 1, 3 becomes 1, 3, 3, and the pair of 3s is
    // found.
    const auto twice = std::adjacent_find(places.begin(), places.end());
    if (twice != places.end())
        throw EEditError("circle " + std::to_string(*twice) + " is chosen twice");
    return places;
}

// The places index the list unchecked, so they must have passed CheckPlace or CheckedPlaces.
std::vector<PlacedCircle> AtPlaces(const Scene& scene, const std::vector<std::size_t>& places) {
    std::vector<PlacedCircle> placed;
    placed.reserve(places.size());
    for (const std::size_t place : places)
        placed.push_back({place, scene.circles[place]});
    return placed;
}

// Tests the centre alone, since a move and a duplicate compute nothing else; `which` is the start
// of the message's sentence.
void CheckFinite(const circle& c, const std::string& which) {
    if (!std::isfinite(c.centre.x) || !std::isfinite(c.centre.y))
        throw EEditError(which + " beyond the finite numbers");
}

// The circle at `place` exchanged with the one at `place` + 1.
CircleChange Swap(const Scene& scene, std::size_t place, const std::string& text) {
    // Both callers make sure that `place` + 1 exists. Only the values change sides while the
    // places stay, so the change is applied in place: 2: A, 3: B before gives 2: B, 3: A after.
    CircleChange change{text, AtPlaces(scene, {place, place + 1}), {}};
    change.after = change.before;
    std::swap(change.after[0].value, change.after[1].value);
    return change;
}

CircleChange ReplaceOne(const Scene& scene, std::size_t place, const circle& replaced, const std::string& text) {
    return {text, {{place, scene.circles[place]}}, {{place, replaced}}};
}

}  // namespace

CircleChange AddCircle(const Scene& scene, const circle& added) {
    CheckCircle(added);
    // The place is one past the present end: in a scene of 7 circles the new one gets place 7 and
    // the text "Add circle 7".
    return {"Add circle " + std::to_string(scene.circles.size()), {}, {{scene.circles.size(), added}}};
}

CircleChange SetCircleField(const Scene& scene, std::size_t place, CircleField field, std::string_view entry) {
    CheckPlace(place, scene.circles.size());
    // WithField works on a copy and throws on a bad entry, so no change is built from it.
    const circle replaced = WithField(scene.circles[place], field, entry);
    return ReplaceOne(scene, place, replaced,
                      "Set " + std::string(FieldName(field)) + " of circle " + std::to_string(place));
}

CircleChange ResizeCircle(const Scene& scene, std::size_t place, double radius) {
    CheckPlace(place, scene.circles.size());
    CheckRadius(radius);
    circle replaced = scene.circles[place];
    replaced.radius = radius;
    return ReplaceOne(scene, place, replaced, "Resize circle " + std::to_string(place));
}

CircleChange DeleteCircles(const Scene& scene, std::vector<std::size_t> places) {
    places = CheckedPlaces(scene, std::move(places));
    return {"Delete " + CirclesNamed(places), AtPlaces(scene, places), {}};
}

CircleChange MoveCircles(const Scene& scene, std::vector<std::size_t> places, double dx, double dy) {
    CheckFiniteNumber("dx", dx);
    CheckFiniteNumber("dy", dy);
    places = CheckedPlaces(scene, std::move(places));
    // The text and both sides use the sorted places; `after` starts as a copy, so all fields but
    // the centre carry over.
    CircleChange change{"Move " + CirclesNamed(places), AtPlaces(scene, places), {}};
    change.after = change.before;
    for (PlacedCircle& placed : change.after) {
        // Plain sums: a result beyond the doubles is refused below, not raised.
        placed.value.centre.x += dx;
        placed.value.centre.y += dy;
        // Two finite numbers can still sum to infinity, as 1e308 + 1e308 does. One such circle
        // refuses the whole move, those already shifted included.
        CheckFinite(placed.value, "the move takes circle " + std::to_string(placed.place));
    }
    return change;
}

CircleChange RaiseCircle(const Scene& scene, std::size_t place) {
    CheckPlace(place, scene.circles.size());
    // Swap would read one past the end here. CheckPlace has already ruled out an empty list.
    if (place + 1 == scene.circles.size())
        throw EEditError("circle " + std::to_string(place) + " is the last already");
    return Swap(scene, place, "Raise circle " + std::to_string(place));
}

CircleChange LowerCircle(const Scene& scene, std::size_t place) {
    CheckPlace(place, scene.circles.size());
    if (place == 0)
        throw EEditError("circle 0 is the first already");
    // Lowering circle 4 exchanges places 3 and 4, the same exchange as raising circle 3; only the
    // text differs. Place 0 is refused above because the unsigned subtraction would wrap.
    return Swap(scene, place - 1, "Lower circle " + std::to_string(place));
}

CircleChange DuplicateCircles(const Scene& scene, std::vector<std::size_t> places) {
    places = CheckedPlaces(scene, std::move(places));
    CircleChange change{"Duplicate " + CirclesNamed(places), {}, {}};
    change.after.reserve(places.size());
    for (const std::size_t place : places) {
        circle copy = scene.circles[place];
        // With x 100 and radius 30 the copy's centre is at 160, and the two meet at 130.
        copy.centre.x += 2 * copy.radius;
        CheckFinite(copy, "the copy of circle " + std::to_string(place) + " lies");
        // The copies made so far count towards the place: duplicating 1 and 3 in a list of 5 gives
        // places 5 and 6.
        change.after.push_back({scene.circles.size() + change.after.size(), std::move(copy)});
    }
    return change;
}

CircleChange AppendCircles(const Scene& scene, std::vector<circle> added, const std::string& verb) {
    if (added.empty())
        throw EEditError("no circle is chosen");
    CircleChange change{verb + " ", {}, {}};
    // Gathered only for the text, which can name a single circle by its place once that is known.
    std::vector<std::size_t> places;
    for (circle& c : added) {
        // Checked before the circle is moved from; one bad circle refuses them all.
        CheckCircle(c);
        places.push_back(scene.circles.size() + change.after.size());
        change.after.push_back({places.back(), std::move(c)});
    }
    change.text += CirclesNamed(places);
    return change;
}
