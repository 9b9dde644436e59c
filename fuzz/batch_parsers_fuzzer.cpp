// The batch tool's parsers on arbitrary input: each line of the input as a
// script line, and the input split at NUL bytes as a command line. A
// ScriptError or UsageError is the parsers' answer; anything else is a
// finding.

#include "tools/batch_options.h"
#include "tools/script_line.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    std::istringstream lines(input);
    for (std::string line; std::getline(lines, line);) {
        try {
            if (const auto action = ParseScriptLine(line)) {
                std::ostringstream shown;
                shown << *action;
            }
        } catch (const ScriptError&) {
        }
    }

    std::vector<std::string> arguments;
    std::string::size_type start = 0;
    for (auto nul = input.find('\0'); nul != std::string::npos; nul = input.find('\0', start)) {
        arguments.push_back(input.substr(start, nul - start));
        start = nul + 1;
    }
    arguments.push_back(input.substr(start));
    try {
        std::ostringstream shown;
        shown << ParseBatchOptions(arguments);
    } catch (const UsageError&) {
    }
    return 0;
}
