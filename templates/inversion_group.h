#pragma once

// The images of K mirror circles under the group their inversions make, every
// image the mirror j under a word of inversions i1 i2 ... id (id applied
// first), no letter twice in a row and the first applied not j itself (a
// mirror is its own image); see mirror_words.h. Three kinds of mirrors:
//
//   - a ring of K equal circles, each touching its two neighbours. Each image
//     of a word whose last inversion is in mirror i lies inside mirror i, so
//     the images nest, smaller at every depth: the pearls of a Schottky
//     group;
//   - three mutually touching circles and the circle that holds them, of
//     curvatures -1, 2, 2 and 3. Inverted in one of them, the other three
//     become three circles touching each other and it, inside it, so every
//     word's images of the four are four mutually touching circles again.
//     Their limit is an Apollonian gasket: the one whose first four circles
//     pass, three at a time, through the six points where the mirrors
//     touch. Curvatures stay whole: inverted in a circle
//     of curvature k that it touches, a circle of curvature c becomes one of
//     c + 2k (and one of curvature 0, a line, is left out);
//   - circles of a scene, as they stand.
//
// Their movers are the elliptic pair about a point inside the circle that
// holds the mirrors and its mirror image in it, which turn the whole picture
// inside that circle half a degree a tick.
//
// The scene: the two movers, the mirrors (grey outlines), then the images
// depth by depth (discs in a colour a depth).

#include "scene/scene.h"
#include "templates/mirror_words.h"
#include "templates/template_scene.h"

#include <cstddef>
#include <deque>
#include <vector>

struct GroupParameters {
    // From 3 to 12.
    int mirrors = 4;
    // From 1 to 12, with at most kMostGroupImages circles in all.
    int depth = 4;
};

// The number of circles of depth `depth`: K (K - 1)^depth.
std::size_t GroupImagesAtDepth(int mirrors, int depth);

// Raises Exception, and makes nothing:
//   "An inversion group has from 3 to 12 mirrors"
//   "The depth must be from 1 to 12"
//   "4 mirrors to depth 12 make more than 100000 circles" (the numbers as given)
// (and the area's error of CheckArea).
Scene InversionGroupScene(const GroupParameters& parameters, const TemplateArea& area = {});

// The four mutually touching mirrors fitted in the area, the holder's radius
// 0.47 of its smaller side. Raises Exception, and makes nothing:
//   "The depth must be from 1 to 12"
//   "4 mirrors to depth 9 make more than 100000 circles" (the depth as given)
// (and the area's error of CheckArea).
Scene TangentGroupScene(int depth, const TemplateArea& area = {});

// The circles of `shown` at `places` (counted from 0) as the mirrors, where
// they stand; images further than 100 times the area's larger side from the
// mirrors' mean centre are left out, and an image that lies in no mirror is
// an outline rather than a disc. Raises Exception, and makes nothing:
//   "An inversion group of given circles has from 2 to 12 mirrors"
//   "The depth must be from 1 to 12"
//   "The scene has no circle 9: its circles are 0 to 5" ("...: it has none")
//   "Circle 3 is named twice"
//   "Circles 3 and 5 are the same circle"
//   "3 mirrors to depth 12 make more than 100000 circles"
// (and the area's error of CheckArea).
Scene GivenMirrorsGroupScene(const std::deque<circle>& shown, const std::vector<int>& places, int depth,
                             const TemplateArea& area = {});
