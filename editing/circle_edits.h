#pragma once

// The edits of a scene's circles, each checked against the scene and given
// as the change it makes (applied by the undo history, or by Apply). An edit
// that cannot be made raises EEditError and describes no change. Places
// count from 0 in list order, as path words count; the texts of the
// entries' checks are in circle_entries.h, and these are the edits' own:
//
//   no place given          "no circle is chosen"
//   a place given twice     "circle N is chosen twice"
//   raise of the last       "circle N is the last already"
//   lower of the first      "circle N is the first already"
//   a result not finite     "the move takes circle N beyond the finite numbers"
//                           "the copy of circle N lies beyond the finite numbers"
//
// The menu names the step by its edit and the circles: "Move 3 circles",
// "Move circle 4", "Set radius of circle 2", "Add circle 7".

#include "editing/circle_change.h"
#include "editing/circle_entries.h"
#include "scene/scene.h"

#include <cstddef>
#include <string_view>
#include <vector>

// The new circle at the end of the list, drawn over every other.
CircleChange AddCircle(const Scene& scene, const circle& added);
// One field of the circle at `place`, from its entry.
CircleChange SetCircleField(const Scene& scene, std::size_t place, CircleField field, std::string_view entry);
// The radius alone, about the same centre (an outline dragged).
CircleChange ResizeCircle(const Scene& scene, std::size_t place, double radius);
CircleChange DeleteCircles(const Scene& scene, std::vector<std::size_t> places);
CircleChange MoveCircles(const Scene& scene, std::vector<std::size_t> places, double dx, double dy);
// One place later in the list (drawn over the next), or one place earlier.
CircleChange RaiseCircle(const Scene& scene, std::size_t place);
CircleChange LowerCircle(const Scene& scene, std::size_t place);
// A copy of each at the end of the list in list order, one diameter to the
// right of its original so that the two touch; the places of the others,
// which the movers and the path words go by, stay as they were.
CircleChange DuplicateCircles(const Scene& scene, std::vector<std::size_t> places);
// The circles appended at the end of the list, in their order.
CircleChange AppendCircles(const Scene& scene, std::vector<circle> added, const std::string& verb);
