#pragma once

#include <istream>
#include <ostream>

class BatchActions;

// Runs the script line by line. A line that is not an action stops it with
// "orbivane-batch: line N: WHY" on errors; returns the exit status (0, or 2
// after such a line).
int RunScript(std::istream& script, BatchActions& actions, std::ostream& errors);
