#pragma once

// The images of K mirror circles under the group their inversions make: the
// mirrors are K equal circles round a ring, each touching its two
// neighbours, and every image is the mirror j under a word of inversions
// i1 i2 ... id (id applied first), no letter twice in a row and the first
// applied not j itself (a mirror is its own image). Each image of a word
// whose last inversion is in mirror i lies inside mirror i, so the images
// nest, smaller at every depth: the pearls of a Schottky group.
//
// Its movers are the elliptic pair about a point inside the ring's holding
// circle and its mirror image in it, which turn the whole picture inside
// that circle half a degree a tick.
//
// The scene: the two movers, the K mirrors, then the images depth by depth.

#include "scene/scene.h"
#include "templates/template_scene.h"

#include <cstddef>

struct GroupParameters {
    // From 3 to 12.
    int mirrors = 4;
    // From 1 to 12, with at most kMostGroupImages circles in all.
    int depth = 4;
};

constexpr std::size_t kMostGroupImages = 100000;

// The number of circles of depth `depth`: K (K - 1)^depth.
std::size_t GroupImagesAtDepth(int mirrors, int depth);

// Raises Exception, and makes nothing:
//   "An inversion group has from 3 to 12 mirrors"
//   "The depth must be from 1 to 12"
//   "4 mirrors to depth 12 make more than 100000 circles" (the numbers as given)
// (and the area's error of CheckArea).
Scene InversionGroupScene(const GroupParameters& parameters, const TemplateArea& area = {});
