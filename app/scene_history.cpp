#include "app/Unit1.h"

#include "app/drawing_area.h"
#include "editing/empty_scene.h"
#include "motion/scene_tick.h"
#include "text/conversions.h"

#include <filesystem>

namespace {

// A command that changes the scene while the animation runs on splits the
// run: the run so far is one step, the command the next, and a new run
// begins after it.
template <class Change>
void BetweenRuns(TForm1& form, const Change& change) {
    form.EndAnimationRun();
    change();
    if (form.running && form.Timer1->Enabled())
        form.runStart = form.scene;
}

}  // namespace

void TForm1::ChangeScene(const std::string& text, const std::function<void(Scene&)>& change, bool isEdit) {
    BetweenRuns(*this, [&] { history.DoSceneChange(text, change, isEdit); });
}

void TForm1::EditCircles(CircleChange change, int mergeKey) {
    BetweenRuns(*this, [&] { history.Do(std::move(change), mergeKey); });
    Invalidate();
}

// Undo and redo show a still scene: the animation stops first, so that
// undoing right after a run puts its circles back where it began.
void TForm1::UndoSteps(int steps) {
    ToolButton3Click(nullptr);
    history.Undo(steps);
    editor.KeepSelectionInList();
    SetColor(scene.windowColour);
    Invalidate();
}

void TForm1::RedoSteps(int steps) {
    ToolButton3Click(nullptr);
    history.Redo(steps);
    editor.KeepSelectionInList();
    SetColor(scene.windowColour);
    Invalidate();
}

// "New".
void TForm1::NewScene(TObject*) {
    ToolButton3Click(nullptr);
    if (!MaySetSceneAside())
        return;
    const DrawingArea area = DrawingAreaOf(*this);
    const ViewTransform& view = View();
    const point2 middle(view.SceneX(area.width / 2.0), view.SceneY(area.height / 2.0));
    ChangeScene("New", [&](Scene& s) { s = EmptyScene(middle); });
    KeepNewScene();
    SetColor(scene.windowColour);
    Invalidate();
}

// "Step": the tick of a stopped animation, kept as a step of its own that is
// no unsaved edit, as a run is not.
void TForm1::StepOnce(TObject*) {
    ToolButton3Click(nullptr);
    Scene before = scene;
    const auto keep = [&] {
        if (scene != before)
            history.RecordSceneChange("Step", std::move(before), false);
    };
    if (scene.clearEachTick)
        Refresh();
    try {
        MoveOneTick(scene, *canvas, running);
    } catch (...) {
        keep();
        throw;
    }
    keep();
}

bool TForm1::MaySetSceneAside() {
    EndAnimationRun();
    if (!history.Unsaved())
        return true;
    const std::string name = sceneName.empty() ? "Untitled" : std::filesystem::path(sceneName).filename().string();
    switch (CurrentDialogSeam().AskToSaveChanges(name)) {
    case UnsavedAnswer::Discard:
        return true;
    case UnsavedAnswer::Cancel:
        return false;
    case UnsavedAnswer::Save:
        Button5Click(nullptr);
        return !history.Unsaved();
    }
    return false;
}

void TForm1::KeepNewScene() {
    sceneName.clear();
    history.MarkSaved();
    UpdateTitle();
}

void TForm1::UpdateTitle() {
    const std::string mark = history.Unsaved() ? "*" : "";
    if (sceneName.empty())
        SetCaption(mark.empty() ? "Orbivane" : "Untitled* \u2014 Orbivane");
    else
        SetCaption(std::filesystem::path(sceneName).filename().string() + mark + " \u2014 Orbivane");
}

std::string TForm1::StatusText() const {
    const std::size_t selected = editor.Selection().size();
    return std::string(scene.pathTotal > 3 ? "path words" : "movers") + "   " + std::to_string(scene.circles.size()) +
           (scene.circles.size() == 1 ? " circle   " : " circles   ") + std::to_string(ticksSinceGo) +
           (ticksSinceGo == 1 ? " tick   zoom " : " ticks   zoom ") + FloatToStr(View().scale) + "   trails " +
           (scene.clearEachTick ? "off" : "on") + "   " + std::to_string(selected) + " selected";
}

void TForm1::EndAnimationRun() {
    if (!runStart)
        return;
    Scene before = std::move(*runStart);
    runStart.reset();
    if (scene != before)
        history.RecordSceneChange("Animation", std::move(before), false);
}
