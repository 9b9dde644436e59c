#pragma once

// The images of mirror circles under words of inversions in them: each image
// is a mirror j under a word i1 i2 ... id (id applied first), no letter twice
// in a row and the first applied not j itself. Depth by depth, every image
// of the depth before is inverted in each mirror but the one that made it.
//
// Mirrors that cross or nest make images that coincide, and images that are
// lines or grow past any window; so
//   - an image that repeats a circle made before (as DistinctCircles tells
//     them apart) is kept once, and not followed: its images are those of
//     the circle it repeats, or that circle's own parent;
//   - a line, or a circle whose radius or centre lies further than
//     `farthest` from the origin, is left out of the picture but followed,
//     since its images can be circles of the figure;
//   - every image followed counts toward kMostGroupImages, the mirrors too.
//
// The mirrors are given in a frame whose unit is the size of the figure.

#include "geometry/Unit5.h"
#include "templates/inversive_circle.h"

#include <cstddef>
#include <string>
#include <vector>

constexpr std::size_t kMostGroupImages = 100000;

// "4 mirrors to depth 12 make more than 100000 circles"
std::string TooManyImages(int mirrors, int depth);

// The circles of each depth, the mirrors at depth 0 (lines among them left
// out). Raises Exception TooManyImages(mirrors, depth) once the images
// followed pass kMostGroupImages.
std::vector<std::vector<circle>> ImagesUnderWords(const std::vector<InversiveCircle>& mirrors, int depth,
                                                  double farthest);
