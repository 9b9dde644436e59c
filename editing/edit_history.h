#pragma once

// The undo history of the scene a window shows, over Qt's QUndoStack: every
// change of the scene is pushed here as a step that can be undone and
// redone. Two kinds of step: a change of a few circles (circle_change.h),
// which keeps those circles alone, and a change of the whole scene, which
// keeps the scene before and after it (Brush +, Path, Fill --, To, a load,
// a template, New, and a run of the animation, "Animation").
//
// Bounded: at most kStepLimit steps and about kByteBudget bytes kept, the
// oldest steps dropped first; the newest step is always kept, however large.
// A step's bytes are estimated as what it holds: for a circle change its
// vectors' storage and the paths' heap characters; for a scene change the
// two scenes, each sizeof(Scene) plus sizeof(circle) for every circle of its
// lists and the heap characters of the paths and texts (the deques' node
// maps, one pointer for every eight circles, are left out).

#include "editing/circle_change.h"
#include "scene/scene.h"

#include <QUndoStack>

#include <cstddef>
#include <functional>
#include <string>

class EditHistory {
public:
    static constexpr int kStepLimit = 100;
    static constexpr std::size_t kByteBudget = std::size_t{256} << 20;

    explicit EditHistory(Scene& scene, std::size_t byteBudget = kByteBudget);
    // Tells no one: the stack's own end empties it, which would report the
    // changes to a window already being taken down.
    ~EditHistory();
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;

    // Applies the change as a step. Changes in a row with the same nonzero
    // `mergeKey` and the same name, of the same circles in place, are one
    // step (the window gives each drag its own key). A change that changes nothing
    // makes no step.
    void Do(CircleChange change, int mergeKey = 0);
    // Runs `change` on the scene as one step named `text`. What it raises is
    // raised again after the step is kept with what it changed before. A
    // change that leaves the scene as it was makes no step. A change that is
    // no edit (the trails switch, which no file keeps) sets no unsaved mark.
    void DoSceneChange(const std::string& text, const std::function<void(Scene&)>& change, bool isEdit = true);
    // Keeps as one step a change already made: the scene holds its result.
    // An animation run is kept so, and is no unsaved edit.
    void RecordSceneChange(const std::string& text, Scene before, bool isEdit = true);

    bool CanUndo() const;
    bool CanRedo() const;
    // The names of the next steps ("Move 3 circles"); empty when there is none.
    std::string UndoText() const;
    std::string RedoText() const;
    // Undoes or redoes `steps` steps; refuses with EEditError, changing
    // nothing, when fewer can be: "there is nothing to undo", "there is
    // only 1 step to undo", "there are only 3 steps to undo" (and "redo").
    void Undo(int steps = 1);
    void Redo(int steps = 1);

    // The scene as it stands is the one saved; the history's unsaved mark
    // clears. An edit, or an undo or redo of one, sets it again; an
    // animation run alone does not.
    void MarkSaved();
    bool Unsaved() const;
    // Called with the new value whenever Unsaved() changes.
    void OnUnsavedChanged(std::function<void(bool unsaved)> changed);
    // Called after every step done, undone or redone: the scene changed.
    void OnSceneChanged(std::function<void()> changed);

    // How many steps are kept, and their bytes as estimated above.
    int StepCount() const;
    std::size_t KeptBytes() const;


private:
    void Push(QUndoCommand* command);
    void DropOldestOverBudget();
    int UndoableSteps() const;
    void UnsavedMayHaveChanged();

    Scene& scene_;
    std::size_t byteBudget_;
    QUndoStack stack_;
    std::function<void(bool)> unsavedChanged_;
    std::function<void()> sceneChanged_;
    bool unsaved_ = false;
};

// The bytes a copy of the scene keeps, as estimated above.
std::size_t KeptBytes(const Scene& scene);
