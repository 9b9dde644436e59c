#include "scene/scene_mode.h"

#include "io/text_stream.h"
#include "scene/saved_records.h"
#include "scene/scene_lines.h"
#include "scene/scene_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A path that a saved file holds on one line by itself and reads back whole:
// no line end or end-of-file byte in it, within the line bound, and not the
// line that starts a record.
bool ReadsBackAsItIs(const std::string& path) {
    return path.size() < kLineBound && path.find_first_of("\r\n\x1A") == std::string::npos && path != kRecordLine;
}

bool SavesPlainly(const circle& c) { return std::isfinite(c.radius) && ReadsBackAsItIs(c.path); }

bool InPathMode(std::int32_t pathTotal) { return pathTotal > 3; }

}  // namespace

std::int32_t PathTotalOnReload(const std::deque<circle>& circles, char separator, WorkerPool& pool) {
    if (std::all_of(circles.begin(), circles.end(), SavesPlainly)) {
        const bool anyWord = std::any_of(circles.begin(), circles.end(), [](const circle& c) { return !c.path.empty(); });
        if (!anyWord)
            return 0;
        // Each record's path line is followed by the next record's "circle:"
        // line, which counts 7, and the last by the end of the file, where
        // the path's own length counts.
        return static_cast<std::int32_t>(7 * (circles.size() - 1) + circles.back().path.size());
    }
    // Paths that span lines or are cut by the line bound, or a radius that
    // stops the reading: the records read back as a load reads them.
    std::string bytes = std::string(kHeader) + "\r\n";
    WriteRecords(
        circles, separator, [&bytes](const char* data, std::size_t size) { bytes.append(data, size); }, pool);
    TextStream file;
    file.OpenBytes(std::move(bytes));
    const SceneRead read = ReadScene(file, circle(), 0, pool, kWithoutFastPath);
    return read.pathTotal;
}

std::optional<std::string> ModePairFor(const std::deque<circle>& circles, std::int32_t pathTotal, char separator,
                                       WorkerPool& pool) {
    if (InPathMode(PathTotalOnReload(circles, separator, pool)) == InPathMode(pathTotal))
        return std::nullopt;
    return std::string(InPathMode(pathTotal) ? kPathsMode : kMoversMode);
}

std::int32_t PathTotalByMode(std::int32_t count, const std::string* fourthGlobal) {
    if (fourthGlobal && *fourthGlobal == kMoversMode)
        return 0;
    if (fourthGlobal && *fourthGlobal == kPathsMode)
        return std::max(count, 4);
    return count;
}
