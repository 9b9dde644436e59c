/*
 * Asks for a file name, writes the scene through a ReplacingFile and commits it, and only then
 * takes the scene as saved under that name.
 */
#include "app/Unit1.h"

#include "io/replacing_file.h"
#include "scene/scene_writing.h"
#include "text/conversions.h"

// "Save": write the scene to a chosen file, replacing it only when complete.
void TForm1::Button5Click(TObject*) {
    Timer1->SetEnabled(false);
    // Puts the run into the history first, so that its step lies before the saved mark.
    EndAnimationRun();
    SaveDialog1->SetDefaultExt("kro");
    SaveDialog1->SetFilter("*.kro |*.kro");
    SaveDialog1->SetOptions(SaveDialog1->Options() | ofOverwritePrompt);
    if (!SaveDialog1->Execute())
        return;

    ReplacingFile file(SaveDialog1->FileName());
    file.Open();
    WriteScene(
        scene, DecimalSeparator(), [&file](const char* bytes, std::size_t size) { file.Write(bytes, size); },
        canvas->Pool());
    if (!scene.circles.empty())
        scene.current = scene.circles.back();
    file.Commit();
    // Not reached when a step above raises, so a failed save leaves the scene's name and unsaved
    // state alone.
    history.MarkSaved();
    KeepSceneName(SaveDialog1->FileName());
}
