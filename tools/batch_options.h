#pragma once

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

// The command line of orbivane-batch.
struct BatchOptions {
    bool help = false;
    bool version = false;
    std::optional<char> separator;
    std::optional<int> clientWidth;
    std::optional<int> clientHeight;
    // The worker pool's thread count; the default is ORBIVANE_THREADS or the cores.
    std::optional<int> threads;
    // The device pixel ratio of the run's screen, as typed (1 unless given).
    std::optional<std::string> scale;
    // Empty or "-": standard input.
    std::string script;
};

bool operator==(const BatchOptions& a, const BatchOptions& b);
std::ostream& operator<<(std::ostream& out, const BatchOptions& options);

// A bad command line; what() says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The arguments after the program name. Raises UsageError.
BatchOptions ParseBatchOptions(const std::vector<std::string>& arguments);

std::string BatchUsage();
