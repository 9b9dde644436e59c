/*
 * Turns the command line into BatchOptions, or throws a UsageError whose text main prints before
 * it exits with status 2. Each value is checked as its option is read; only the surface check
 * waits until all arguments are in, because it needs the size and the scale together and they may
 * come in either order. The usage text takes its list of actions from the action table. Comparison
 * and printing of the options stand at the end.
 */
#include "tools/batch_options.h"

#include "tools/action_table.h"
#include "tools/script_arguments.h"
#include "ui/device_pixels.h"

#include <QSize>

#include <charconv>

namespace {

// The limit is also written out in the error text of ParseBatchOptions, and ParseThreads admits
// four digits to suit it; change them together.
constexpr int kMostThreads = 1024;
// The ratios of real screens lie from 1 to 4; twice that still draws a
// default window in 24 million pixels.
constexpr double kLargestScale = 8;
// The window's surface at the scale, as a picture size is bounded.
constexpr int kLongestSurfaceSide = 16384;
// Tighter than the side limit alone: a surface 16384 wide may be 6103 high (99991552 pixels) but
// not 6104 (100007936). CheckSurface's message repeats both limits as text.
constexpr double kLargestSurface = 100000000;

// A plain decimal from 1 to kLargestScale: digits, then a point and digits.
std::optional<double> ParseScale(const std::string& text) {
    // Cuts at the first point: "1.5" gives "1" and "5". In "1.2.3" the fraction is "2.3", whose
    // second point fails the digit test.
    const auto point = text.find('.');
    const std::string whole = text.substr(0, point);
    // Without a point, point + 1 would wrap round to 0 and make the whole text the fraction.
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    // Both parts need 1 to 8 digits, so "2.", ".5", "-1" and "1e1" are all refused.
    const auto digits = [](const std::string& part) {
        return !part.empty() && part.size() <= 8 &&
               part.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!digits(whole) || (point != std::string::npos && !digits(fraction)))
        return std::nullopt;
    // The nearest double, as Qt reads the same text.
    double value = 0;
    // The result needs no check, as the text is known to be a plain number by now. from_chars
    // ignores the locale, so the point is read as one under any regional settings.
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value < 1 || value > kLargestScale) return std::nullopt;
    return value;
}

// A --size whose surface at the scale is larger than a picture may be.
void CheckSurface(const BatchOptions& options) {
    // The width stands for the height too, since --size sets both.
    if (!options.scale || !options.clientWidth) return;
    // The scale is kept as text, which RunBatch passes to Qt unchanged. ParseBatchOptions stored
    // it only after ParseScale accepted it, so there is a value to dereference.
    const double scale = *ParseScale(*options.scale);
    const QSize surface = DeviceSize(QSize(*options.clientWidth, *options.clientHeight), scale);
    if (surface.width() <= kLongestSurfaceSide && surface.height() <= kLongestSurfaceSide &&
        double(surface.width()) * surface.height() <= kLargestSurface)
        return;
    throw UsageError("the size " + std::to_string(*options.clientWidth) + "x" + std::to_string(*options.clientHeight) +
                     " at scale " + *options.scale + " makes a surface of " + std::to_string(surface.width()) + "x" +
                     std::to_string(surface.height()) +
                     " pixels, more than 16384 a side or 100000000 in all");
}

// Digits only, 1 to kMostThreads.
std::optional<int> ParseThreads(const std::string& text) {
    // Four digits at most keep the sum below 10000, far from overflowing an int. Leading zeros
    // count: "0004" is 4, "00004" is refused.
    if (text.empty() || text.size() > 4) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // "128" grows as 1, 12, 128.
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > kMostThreads) return std::nullopt;
    return value;
}

// Moves the caller's index on to the value, so that the loop does not read it again as an
// argument. Whatever follows is taken, even another option: "--threads --help" is refused as a bad
// thread count.
std::string ValueOf(const std::vector<std::string>& arguments, std::size_t& i) {
    if (i + 1 >= arguments.size()) throw UsageError("option '" + arguments[i] + "' needs a value");
    return arguments[++i];
}

}  // namespace

BatchOptions ParseBatchOptions(const std::vector<std::string>& arguments) {
    BatchOptions options;
    // Kept apart from options.script, since an empty argument also counts as the script and a
    // second one must still be refused.
    bool scriptGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help") {
            // Reading goes on after --help, so a bad argument behind it still raises a UsageError.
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
            // Width and height are set together; CheckSurface and the printing below test the
            // width alone and rely on it.
            options.clientWidth = size->first;
            options.clientHeight = size->second;
        } else if (argument == "--threads") {
            const std::string value = ValueOf(arguments, i);
            // A repeated option replaces the earlier value: "--threads 2 --threads 4" gives 4.
            options.threads = ParseThreads(value);
            if (!options.threads)
                throw UsageError("the thread count must be a number from 1 to 1024, not '" + value + "'");
        } else if (argument == "--scale") {
            const std::string value = ValueOf(arguments, i);
            if (!ParseScale(value))
                throw UsageError("the scale must be a decimal number from 1 to 8, such as 2 or 1.5, not '" + value +
                                 "'");
            options.scale = value;
        } else if (argument.size() > 1 && argument[0] == '-') {
            throw UsageError("unknown option '" + argument + "'");
        } else if (scriptGiven) {
            throw UsageError("only one script may be given, not also '" + argument + "'");
        } else {
            // A lone "-" arrives here too, because the test for options wants more than one
            // character; main then reads standard input.
            options.script = argument;
            scriptGiven = true;
        }
    }
    CheckSurface(options);
    return options;
}

// The ranges and defaults are plain text here and do not follow the constants above.
std::string BatchUsage() {
    return "Usage: orbivane-batch [--separator C] [--size WxH] [--scale F]\n"
           "                      [--threads N] [SCRIPT]\n"
           "Runs the Orbivane viewer without a window on a script of user actions,\n"
           "one per line, read from SCRIPT or from standard input (absent or \"-\").\n"
           "\n"
           "Options:\n"
           "  --separator C  the decimal separator of the run: \".\" or \",\"\n"
           "                 (default: that of the regional settings)\n"
           "  --size WxH     the client area of the window in (logical) pixels\n"
           "  --scale F      the screen's device pixels to a pixel (1 to 8, default 1;\n"
           "                 QT_SCALE_FACTOR is not read): the window keeps its size and\n"
           "                 layout and draws the plane F times as sharp, so png, frames\n"
           "                 and gif write F times as many pixels a side; click X Y,\n"
           "                 view, svg and render keep the window's own pixels, and a\n"
           "                 click picks the device pixel at (F X, F Y), rounded down\n"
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

// Scales are compared as text, so "2" and "2.0" differ though they mean the same ratio. An option
// left out of this list would not affect equality.
bool operator==(const BatchOptions& a, const BatchOptions& b) {
    return a.help == b.help && a.version == b.version && a.separator == b.separator &&
           a.clientWidth == b.clientWidth && a.clientHeight == b.clientHeight && a.threads == b.threads &&
           a.scale == b.scale && a.script == b.script;
}

// An optional value that was not given prints as "default", which keeps it apart from one given
// explicitly.
std::ostream& operator<<(std::ostream& out, const BatchOptions& options) {
    out << "{help=" << options.help << " version=" << options.version << " separator=";
    if (options.separator) out << "'" << *options.separator << "'"; else out << "default";
    out << " size=";
    if (options.clientWidth) out << *options.clientWidth << "x" << *options.clientHeight; else out << "default";
    out << " threads=";
    if (options.threads) out << *options.threads; else out << "default";
    out << " scale=";
    if (options.scale) out << *options.scale; else out << "default";
    return out << " script='" << options.script << "'}";
}
