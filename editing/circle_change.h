#pragma once

// A change of a few circles of a scene, kept as those circles alone: the
// ones it takes out of the list (with their places before it) and the ones
// it puts in (with their places after it). Setting a field, a move, a
// raise keep the same places on both sides and are applied in place; an
// add has no circles before, a delete none after.

#include "geometry/Unit5.h"
#include "scene/scene.h"

#include <cstddef>
#include <string>
#include <vector>

struct PlacedCircle {
    std::size_t place = 0;
    circle value;
};

bool operator==(const PlacedCircle& a, const PlacedCircle& b);
std::ostream& operator<<(std::ostream& out, const PlacedCircle& placed);

struct CircleChange {
    // The step's name in the menu: "Move 3 circles".
    std::string text;
    // Each in increasing places.
    std::vector<PlacedCircle> before;
    std::vector<PlacedCircle> after;

    // The same places on both sides: the list keeps its length and order.
    bool InPlace() const;
};

// From the state `before` describes to the one `after` describes, and back.
// The scene must hold the other side's circles at their places.
void Apply(Scene& scene, const CircleChange& change);
void Revert(Scene& scene, const CircleChange& change);

// The memory the change keeps: its vectors' storage and the paths' and the
// text's characters beyond the strings' own storage.
std::size_t KeptBytes(const CircleChange& change);
// A circle's own bytes and its path's characters kept apart from it.
std::size_t KeptBytes(const circle& c);
