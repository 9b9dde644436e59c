#pragma once

// A Pappus chain in an arbelos: on the base line AB the outer circle on the
// diameter AB, the circle on AC and the circle on CB (C between A and B);
// then N discs, each touching the outer circle, the circle on AC and the
// disc before it, the first touching the circle on CB. It is built in the
// picture that the inversion centred at A, of radius sqrt(|AB| |AC|), makes
// of it: there the two circles through A are parallel lines, the circle on
// CB keeps its place, and the chain is a column of equal discs standing on
// it, so the centre of the n-th disc stands n diameters above the base line
// (Pappus), in the window as in that picture. Its movers are the parabolic
// pair at A that slides the column down, one place in 24 ticks: the discs
// come out of A and run down the chain.
//
// The scene: the two movers, the outer circle, the circle on AC, the
// circle on CB, then the chain, the first disc first. The outer circle is
// centred in the drawing area.

#include "scene/scene.h"
#include "templates/template_scene.h"

struct PappusParameters {
    // From 1 to 60.
    int count = 12;
    // |AC| / |AB|: more than 0, less than 1.
    double ratio = 0.6;
};

// Raises Exception, and makes nothing:
//   "A Pappus chain has from 1 to 60 circles"
//   "The ratio must be more than 0 and less than 1"
// (and the area's error of CheckArea).
Scene PappusChainScene(const PappusParameters& parameters, const TemplateArea& area = {});
