#pragma once

// The window fixture with the circle builder and the movers' scene.

#include "support/mover_scene.h"
#include "support/window_fixture.h"

