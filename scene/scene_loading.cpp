#include "scene/scene_loading.h"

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
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

void LoadScene(Scene& scene, SceneRead& read) {
    scene.circles = std::move(read.circles);
    for (std::size_t i = 0; i < read.globals.size(); ++i)
        scene.globals[i] = std::move(read.globals[i]);
    scene.pathTotal = read.pathTotal;
    scene.current = std::move(read.current);
}

void LoadOpenScene(Scene& scene, TextStream& file, FastPath fastPath) {
    SceneRead read;
    {
        CloseOnExit closer(file);
        read = ReadScene(file, scene.current, scene.badNumber, fastPath);
    }
    if (read.error && RanOutOfMemory(read.error))
        std::rethrow_exception(read.error);
    scene.circles.clear();
    scene.workText = std::move(read.workText);
    std::memcpy(scene.lineBuffer, read.lastRead.data(), read.lastRead.size());
    scene.lineBuffer[read.lastRead.size()] = '\0';
    if (read.headerMatched)
        LoadScene(scene, read);
    if (read.error)
        std::rethrow_exception(read.error);
    scene.windowColour = Trunc32(StrToFloat(scene.globals[0]));
    scene.secondGlobal = static_cast<std::int16_t>(static_cast<std::uint16_t>(StrToInt(scene.globals[1])));
    scene.moverCount = StrToInt(scene.globals[2]);
}
