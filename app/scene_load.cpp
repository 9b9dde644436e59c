#include "app/Unit1.h"

#include "text/conversions.h"
#include "text/exceptions.h"
#include "text/truncation.h"
#include "scene/scene_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace {

// Scenes are small; a larger file is refused before anything is read, so
// that a load cannot take the machine's memory.
constexpr std::uint64_t kSceneFileBound = 256ull * 1024 * 1024;

// Closes the scene file however the load ends.
class CloseOnExit {
public:
    explicit CloseOnExit(TextStream& stream) : stream_(stream) {}
    ~CloseOnExit() { stream_.Close(); }
    CloseOnExit(const CloseOnExit&) = delete;
    CloseOnExit& operator=(const CloseOnExit&) = delete;

private:
    TextStream& stream_;
};

}  // namespace

// "load": choose a scene file and read it.
void TForm1::ToolButton4Click(TObject*) {
    Timer1->SetEnabled(false);
    OpenDialog1->SetFilter("*.kro |*.kro");
    if (!OpenDialog1->Execute())
        return;
    LoadSceneFile(OpenDialog1->FileName());
}

void TForm1::LoadSceneFile(const std::string& FileName) {
    Timer1->SetEnabled(false);
    try {
        // The scene is replaced only by a file that could be opened and read
        // whole.
        if (!sceneFile.OpenRead(FileName, kSceneFileBound))
            throw Exception((sceneFile.ReadFailed() ? "Cannot read file \"" : "Cannot open file \"") + FileName +
                            "\". " + sceneFile.ErrorText());
        KeepSceneName(FileName);
        LoadOpenSceneFile();
    } catch (const std::bad_alloc&) {
        throw Exception("Out of memory");
    }
}

void TForm1::LoadOpenSceneFile(FastPath fastPath) {
    circles.clear();
    SceneRead read;
    {
        CloseOnExit closer(sceneFile);
        read = ReadScene(sceneFile, current, badNumber, fastPath);
    }
    workText = std::move(read.workText);
    std::memcpy(lineBuffer, read.lastRead.data(), read.lastRead.size());
    lineBuffer[read.lastRead.size()] = '\0';
    if (read.headerMatched)
        LoadScene(read);
    if (read.error)
        std::rethrow_exception(read.error);
    SetColor(Trunc32(StrToFloat(globals[0])));
    secondGlobal = static_cast<std::int16_t>(static_cast<std::uint16_t>(StrToInt(globals[1])));
    moverCount = StrToInt(globals[2]);
}

void TForm1::LoadScene(SceneRead& read) {
    circles = std::move(read.circles);
    for (std::size_t i = 0; i < read.globals.size(); ++i)
        globals[i] = std::move(read.globals[i]);
    pathTotal = read.pathTotal;
    current = std::move(read.current);
}

std::size_t TForm1::ReadSceneLine() {
    return ReadSceneLineInto(sceneFile, lineBuffer, workText);
}
