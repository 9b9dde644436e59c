/*
 * Performs each line's action before reading the next, so actions ahead of a bad line have already
 * taken effect when the run stops.
 */
#include "tools/script_runner.h"

#include "tools/batch_actions.h"
#include "tools/script_line.h"

#include <string>

int RunScript(std::istream& script, BatchActions& actions, std::ostream& errors) {
    std::string line;
    for (long number = 1; std::getline(script, line); ++number) {
        try {
            // Skipped lines yield no action but still advance the line number.
            if (const auto action = ParseScriptLine(line)) actions.Perform(*action);
        } catch (const ScriptError& error) {
            errors << "orbivane-batch: line " << number << ": " << error.what() << std::endl;
            return 2;
        }
    }
    return 0;
}
