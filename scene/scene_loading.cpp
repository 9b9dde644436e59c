/*
 * Loads a scene file in two stages: the reading fills a separate SceneRead, and its results are
 * then moved into the scene. Errors are held in that result or raised by a conversion step, and an
 * Exception without a place is given one, where known, before it leaves. The order of the steps
 * matters, since the global texts must be in the scene before they are converted.
 */
#include "scene/scene_loading.h"

#include "scene/scene_lines.h"
#include "scene/scene_mode.h"
#include "text/exceptions.h"
#include "text/conversions.h"
#include "text/truncation.h"

#include <cstring>
#include <exception>
#include <new>
#include <utility>

namespace {

// Closes the scene file however the reading ends.
class CloseOnExit {
public:
    explicit CloseOnExit(TextStream& stream) : stream_(stream) {}
    ~CloseOnExit() { stream_.Close(); }
    CloseOnExit(const CloseOnExit&) = delete;
    CloseOnExit& operator=(const CloseOnExit&) = delete;

private:
    TextStream& stream_;
};

// Memory running out is no fault of the file.
bool RanOutOfMemory(const std::exception_ptr& error) {
    // An exception_ptr shows its type only when rethrown; it must not be null here.
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
        return false;
    }
}

// What each of the first three global texts gives, for an error's place.
constexpr const char* kGlobalNames[] = {"the window colour", "the second global", "the number of movers"};

// Where the global step `index` took its text from.
std::string GlobalPlace(const SceneRead& read, std::size_t index, const std::string& shownName) {
    const std::string file = shownName.empty() ? "the file" : shownName;
    if (!read.headerMatched)
        return file + " is not an Orbivane scene: its first line is not \"" + kHeader + "\"";
    if (index < read.globalLines.size())
        return (shownName.empty() ? "" : shownName + ", ") + "line " + std::to_string(read.globalLines[index]) + ": " +
               kGlobalNames[index];
    // Drops the leading "the ": index 0 gives "rings.kro gives no window colour".
    return file + " gives no " + std::string(kGlobalNames[index]).substr(4);
}

// Runs one step of the load, an error it raises placed in the file.
template <class Step>
void PlacedStep(const std::string& where, const Step& step) {
    try {
        step();
    } catch (Exception& error) {
        if (error.Where().empty() && !where.empty())
            error.SetWhere(where);
        // Rethrows the same object, so its type and the place just set reach the caller.
        throw;
    }
}

}  // namespace

void LoadScene(Scene& scene, SceneRead& read) {
    scene.circles = std::move(read.circles);
    // Must come before the loop below, which moves the fourth text out of read.
    scene.pathTotal = PathTotalByMode(read.pathTotal, read.globals.size() > 3 ? &read.globals[3] : nullptr);
    for (std::size_t i = 0; i < read.globals.size(); ++i)
        scene.globals[i] = std::move(read.globals[i]);
    scene.current = std::move(read.current);
}

void LoadOpenScene(Scene& scene, TextStream& file, const std::string& shownName, WorkerPool& pool,
                   FastPath fastPath) {
    SceneRead read;
    {
        CloseOnExit closer(file);
        read = ReadScene(file, scene.current, scene.badNumber, pool, fastPath);
    }
    // Must come before the clear below, which would lose the circles the scene still holds.
    if (read.error && RanOutOfMemory(read.error))
        std::rethrow_exception(read.error);
    scene.circles.clear();
    scene.workText = std::move(read.workText);
    std::memcpy(scene.lineBuffer, read.lastRead.data(), read.lastRead.size());
    scene.lineBuffer[read.lastRead.size()] = '\0';
    if (read.headerMatched)
        LoadScene(scene, read);
    // With a matched header, what was read before the error is already in the scene by now.
    if (read.error) {
        const std::string where =
            read.errorPlace.empty() ? "" : (shownName.empty() ? "" : shownName + ", ") + read.errorPlace;
        PlacedStep(where, [&] { std::rethrow_exception(read.error); });
    }
    PlacedStep(GlobalPlace(read, 0, shownName),
               [&] { scene.windowColour = Trunc32(StrToFloat(scene.globals[0])); });
    PlacedStep(GlobalPlace(read, 1, shownName), [&] {
        // Keeps the low 16 bits: 70000 becomes 4464, and 40000 becomes -25536.
        scene.secondGlobal = static_cast<std::int16_t>(static_cast<std::uint16_t>(StrToInt(scene.globals[1])));
    });
    PlacedStep(GlobalPlace(read, 2, shownName), [&] { scene.moverCount = StrToInt(scene.globals[2]); });
}
