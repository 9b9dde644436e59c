#pragma once

#include "tools/batch_options.h"

#include <istream>
#include <ostream>

// One run of the batch tool on the Qt application that exists: the viewer's
// start-up (the run's decimal separator and thread count, the main window and
// the about box, the client size, the timer held to the script's ticks, the
// window shown off screen), the script on that window, then the forms
// destroyed. Dumps go to `out`; error lines and, with showProgress, the
// progress of a recording go to `errors`. The scale of `options` is the Qt
// application's, set before it was made. Returns the exit status: 0, 1 after
// an error in the start-up, 2 after a line that is not an action.
int RunBatchSession(const BatchOptions& options, std::istream& script, std::ostream& out, std::ostream& errors,
                    bool showProgress);
