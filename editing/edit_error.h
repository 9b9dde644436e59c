#pragma once

#include "text/exceptions.h"

// An edit refused: an entry that is no valid value, or a place that holds
// no circle. The scene is left exactly as it was. The message says why, as
// the panel and the batch tool show it.
class EEditError : public Exception {
public:
    using Exception::Exception;
};
