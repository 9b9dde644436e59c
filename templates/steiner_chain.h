#pragma once

// A Steiner chain: N discs in a ring, each touching its two neighbours and
// the two circles the ring runs between. It is the chain of N equal discs
// between two concentric circles, carried by one inversion centred halfway
// between the common centre and the inner circle, then fitted in the
// drawing area. Its movers are the elliptic pair about the images of the
// common centre and of infinity: in the concentric picture they turn the
// ring about its centre, so the chain rolls round between its two circles,
// one place in 24 ticks.
//
// The scene: the two movers, the holding circle, the inner circle, then the
// chain.

#include "scene/scene.h"
#include "templates/template_scene.h"

struct SteinerParameters {
    // From 3 to 60.
    int count = 8;
    // How far round its ring the chain stands, in places (between two
    // neighbours' centres, in the concentric picture): 0 puts a disc where the
    // chain is tightest, 0.5 two discs either side of that place.
    double shift = 0;
};

// Raises Exception, and makes nothing:
//   "A Steiner chain has from 3 to 60 circles"
//   "The shift must be a finite number"
// (and the area's error of CheckArea).
Scene SteinerChainScene(const SteinerParameters& parameters, const TemplateArea& area = {});
