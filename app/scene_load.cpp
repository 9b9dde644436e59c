#include "app/Unit1.h"
#include "export/scene_in_picture.h"

#include "scene/scene_loading.h"
#include "text/exceptions.h"

#include <cstdint>
#include <new>
#include <string>

namespace {

// Scenes are small; a larger file is refused before anything is read, so
// that a load cannot take the machine's memory.
constexpr std::uint64_t kSceneFileBound = 256ull * 1024 * 1024;

}  // namespace

// "load": choose a scene file and read it.
void TForm1::ToolButton4Click(TObject*) {
    Timer1->SetEnabled(false);
    if (!MaySetSceneAside())
        return;
    OpenDialog1->SetFilter("*.kro |*.kro|Scenes and pictures|*.kro *.png *.svg *.gif");
    if (!OpenDialog1->Execute())
        return;
    LoadSceneFile(OpenDialog1->FileName());
}

void TForm1::LoadSceneFile(const std::string& FileName) {
    Timer1->SetEnabled(false);
    try {
        // The scene is replaced only by a file that could be opened and read
        // whole.
        if (!sceneFile.OpenRead(FileName, canvas->Pool(), kSceneFileBound))
            throw Exception((sceneFile.ReadFailed() ? "Cannot read file \"" : "Cannot open file \"") + FileName +
                            "\". " + sceneFile.ErrorText());
        if (PictureKindOf(sceneFile.Bytes())) {
            OpenSceneInPicture(FileName);
            KeepPictureName(FileName);
        } else {
            KeepSceneName(FileName);
        }
        LoadOpenSceneFile({}, FileName.substr(FileName.find_last_of('/') + 1));
    } catch (const std::bad_alloc&) {
        throw Exception("Out of memory");
    }
}

// The scene a picture carries takes the picture's place in the stream, read
// as the scene file it was saved as; a picture without one changes nothing.
void TForm1::OpenSceneInPicture(const std::string& FileName) {
    std::optional<std::string> carried;
    try {
        carried = SceneInPicture(sceneFile.Bytes(), kSceneFileBound);
    } catch (const Exception& error) {
        sceneFile.Close();
        throw Exception("Cannot read file \"" + FileName + "\". " + error.Message());
    }
    sceneFile.Close();
    if (!carried)
        throw Exception(FileName + " holds no Orbivane scene");
    sceneFile.OpenBytes(std::move(*carried));
}

void TForm1::LoadOpenSceneFile(FastPath fastPath, const std::string& shownName) {
    // The window takes the colour the first global gave, also when a later
    // step raised; a step that raised before it leaves the colour as it was.
    struct ShowColour {
        TForm1& form;
        ~ShowColour() { form.SetColor(form.scene.windowColour); }
    } showColour{*this};
    ChangeScene("Load", [&](Scene& s) { LoadOpenScene(s, sceneFile, shownName, canvas->Pool(), fastPath); });
    // The scene is the file's, as a save would have left it.
    history.MarkSaved();
}
