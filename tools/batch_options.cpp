#include "tools/batch_options.h"

#include "tools/action_table.h"
#include "tools/script_arguments.h"

namespace {

constexpr int kMostThreads = 1024;

// Digits only, 1 to kMostThreads.
std::optional<int> ParseThreads(const std::string& text) {
    if (text.empty() || text.size() > 4) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > kMostThreads) return std::nullopt;
    return value;
}

std::string ValueOf(const std::vector<std::string>& arguments, std::size_t& i) {
    if (i + 1 >= arguments.size()) throw UsageError("option '" + arguments[i] + "' needs a value");
    return arguments[++i];
}

}  // namespace

BatchOptions ParseBatchOptions(const std::vector<std::string>& arguments) {
    BatchOptions options;
    bool scriptGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--separator") {
            const std::string value = ValueOf(arguments, i);
            if (value != "." && value != ",")
                throw UsageError("the separator must be '.' or ',', not '" + value + "'");
            options.separator = value[0];
        } else if (argument == "--size") {
            const std::string value = ValueOf(arguments, i);
            const auto size = ParsePictureSize(value);
            if (!size) throw UsageError(PictureSizeRefusal(value));
            options.clientWidth = size->first;
            options.clientHeight = size->second;
        } else if (argument == "--threads") {
            const std::string value = ValueOf(arguments, i);
            options.threads = ParseThreads(value);
            if (!options.threads)
                throw UsageError("the thread count must be a number from 1 to 1024, not '" + value + "'");
        } else if (argument.size() > 1 && argument[0] == '-') {
            throw UsageError("unknown option '" + argument + "'");
        } else if (scriptGiven) {
            throw UsageError("only one script may be given, not also '" + argument + "'");
        } else {
            options.script = argument;
            scriptGiven = true;
        }
    }
    return options;
}

std::string BatchUsage() {
    return "Usage: orbivane-batch [--separator C] [--size WxH] [--threads N] [SCRIPT]\n"
           "Runs the Orbivane viewer without a window on a script of user actions,\n"
           "one per line, read from SCRIPT or from standard input (absent or \"-\").\n"
           "\n"
           "Options:\n"
           "  --separator C  the decimal separator of the run: \".\" or \",\"\n"
           "                 (default: that of the regional settings)\n"
           "  --size WxH     the client area of the window in pixels\n"
           "  --threads N    the threads that draw and move the circles (default:\n"
           "                 ORBIVANE_THREADS, else the CPUs the process may run\n"
           "                 on); a recording encodes its frames on them too\n"
           "  --help         print this text\n"
           "  --version      print the version\n"
           "\n"
           "Actions (blank lines and lines beginning with \"#\" are skipped):\n" +
           ActionHelp() +
           "\n"
           "An error the viewer would show in its error box, and arguments an action\n"
           "refuses, are written to standard error as \"error: TEXT\" and the script\n"
           "goes on. A line that is not an action stops the script with exit status 2.\n"
           "On a terminal, frames and gif show their progress on standard error.\n";
}

bool operator==(const BatchOptions& a, const BatchOptions& b) {
    return a.help == b.help && a.version == b.version && a.separator == b.separator &&
           a.clientWidth == b.clientWidth && a.clientHeight == b.clientHeight && a.threads == b.threads &&
           a.script == b.script;
}

std::ostream& operator<<(std::ostream& out, const BatchOptions& options) {
    out << "{help=" << options.help << " version=" << options.version << " separator=";
    if (options.separator) out << "'" << *options.separator << "'"; else out << "default";
    out << " size=";
    if (options.clientWidth) out << *options.clientWidth << "x" << *options.clientHeight; else out << "default";
    out << " threads=";
    if (options.threads) out << *options.threads; else out << "default";
    return out << " script='" << options.script << "'}";
}
