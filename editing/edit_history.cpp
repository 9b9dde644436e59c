/*
 * Keeps each change of the scene as a step on a QUndoStack. A change of circles is applied by the
 * push itself, which calls the step's redo(); a change of the whole scene is made first, so its
 * step skips that first redo. After each push the oldest steps are emptied until the estimated
 * bytes fit the budget, and an emptied step blocks any undo past it. The stack's signals lead to
 * the two callbacks, which therefore run inside the push, undo, redo or save that caused them.
 */
#include "editing/edit_history.h"

#include "editing/edit_error.h"

#include <QObject>

#include <exception>
#include <utility>

namespace {

// What every step of the history can tell and do beside QUndoCommand's own.
class Step : public QUndoCommand {
public:
    explicit Step(const std::string& text, bool isEdit) : isEdit_(isEdit) { setText(QString::fromStdString(text)); }

    // Must shrink after Drop(): the budget loop takes the size off before the drop and adds the
    // smaller one after it.
    virtual std::size_t Bytes() const = 0;
    // Frees what the step keeps: it can no longer be undone or redone, and
    // the history never asks it to.
    virtual void Drop() { dropped_ = true; }
    bool Dropped() const { return dropped_; }
    // Whether the step counts as an unsaved edit (an animation run does not).
    bool IsEdit() const { return isEdit_; }

private:
    bool dropped_ = false;
    bool isEdit_;
};

// The cast holds because Push is only given CircleStep and SceneStep objects. The index must lie
// within the stack, since command() returns null outside it.
const Step* StepAt(const QUndoStack& stack, int index) { return static_cast<const Step*>(stack.command(index)); }

constexpr int kCircleChangeId = 1;

class CircleStep : public Step {
public:
    CircleStep(Scene& scene, CircleChange change, int mergeKey)
        : Step(change.text, true), scene_(scene), change_(std::move(change)), mergeKey_(mergeKey) {}

    void redo() override { Apply(scene_, change_); }
    void undo() override { Revert(scene_, change_); }
    // Only steps of a drag (a nonzero key) merge.
    int id() const override { return mergeKey_ != 0 ? kCircleChangeId : -1; }
    // The stack offers a step for merging only when both ids are equal and not -1, and CircleStep
    // alone returns this id, so the cast holds.
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const CircleStep*>(other);
        if (next->mergeKey_ != mergeKey_ || next->change_.text != change_.text || !change_.InPlace() ||
            !next->change_.InPlace() ||
            change_.after.size() != next->change_.before.size())
            return false;
        // Both steps must name the same circles in the same order; otherwise the joined before and
        // after would describe different circles.
        for (std::size_t i = 0; i < change_.after.size(); ++i)
            if (change_.after[i].place != next->change_.before[i].place)
                return false;
        // Keeping the first `before` with the last `after` joins the two: a drag of x from 10 to
        // 12 and then to 15 becomes one step from 10 to 15. The scene already holds the result,
        // because the stack runs the new step's redo() before it tries to merge.
        change_.after = next->change_.after;
        // A drag back to where it began is no step at all.
        setObsolete(change_.before == change_.after);
        return true;
    }
    std::size_t Bytes() const override { return sizeof *this + KeptBytes(change_); }
    void Drop() override {
        Step::Drop();
        change_ = {};
    }

private:
    Scene& scene_;
    CircleChange change_;
    int mergeKey_;
};

class SceneStep : public Step {
public:
    // `after_` is copied from the scene here, so the scene must already hold the result of the
    // change.
    SceneStep(Scene& scene, const std::string& text, Scene before, bool isEdit)
        : Step(text, isEdit), scene_(scene), before_(std::move(before)), after_(scene) {}

    // The first redo comes from the push, after the change is made.
    void redo() override {
        if (!done_)
            scene_ = after_;
        done_ = false;
    }
    void undo() override { scene_ = before_; }
    std::size_t Bytes() const override { return sizeof *this + KeptBytes(before_) + KeptBytes(after_); }
    void Drop() override {
        Step::Drop();
        before_ = {};
        after_ = {};
    }

private:
    Scene& scene_;
    Scene before_;
    Scene after_;
    bool done_ = true;
};

// A short text lies inside the string object, which sizeof has counted already. With room for 15
// characters inside, a capacity of 30 counts as 31 bytes, terminator included, and a capacity of
// 15 as 0.
std::size_t HeapBytes(const std::string& text) {
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

std::size_t KeptBytes(const std::deque<circle>& circles) {
    std::size_t bytes = 0;
    for (const circle& c : circles)
        bytes += KeptBytes(c);
    return bytes;
}

std::string StepsText(int steps, const char* what) {
    if (steps == 0)
        return std::string("there is nothing to ") + what;
    if (steps == 1)
        return std::string("there is only 1 step to ") + what;
    return "there are only " + std::to_string(steps) + " steps to " + what;
}

}  // namespace

std::size_t KeptBytes(const Scene& scene) {
    std::size_t bytes = sizeof scene + KeptBytes(scene.circles) + KeptBytes(scene.snapshot) +
                        HeapBytes(scene.current.path) + HeapBytes(scene.workText);
    // Globals and movers add only their heap characters; no size is added here for the elements
    // themselves.
    for (const std::string& text : scene.globals)
        bytes += HeapBytes(text);
    for (const circle& mover : scene.movers)
        bytes += HeapBytes(mover.path);
    return bytes;
}

EditHistory::EditHistory(Scene& scene, std::size_t byteBudget) : scene_(scene), byteBudget_(byteBudget) {
    // Set before any push, because QUndoStack accepts a limit only while it is empty.
    stack_.setUndoLimit(kStepLimit);
    // Both signals are needed. Saving moves no index, so only cleanChanged reports it; an edit
    // made after an animation run leaves the stack unclean as before, so only indexChanged reports
    // that.
    QObject::connect(&stack_, &QUndoStack::cleanChanged, [this] { UnsavedMayHaveChanged(); });
    QObject::connect(&stack_, &QUndoStack::indexChanged, [this] {
        UnsavedMayHaveChanged();
        if (sceneChanged_)
            sceneChanged_();
    });
}

// The callbacks are declared after `stack_` and so are destroyed before it. Cutting the
// connections here keeps the stack's last signals from reaching them.
EditHistory::~EditHistory() { QObject::disconnect(&stack_, nullptr, nullptr, nullptr); }

// The change must not have been applied yet, as the push applies it.
void EditHistory::Do(CircleChange change, int mergeKey) {
    if (change.InPlace() && change.before == change.after)
        return;
    Push(new CircleStep(scene_, std::move(change), mergeKey));
}

void EditHistory::DoSceneChange(const std::string& text, const std::function<void(Scene&)>& change, bool isEdit) {
    Scene before = scene_;
    try {
        change(scene_);
    } catch (...) {
        // Whatever the failed change did is in the scene already. Without a step for it, earlier
        // steps would later be undone on a scene they did not leave behind.
        if (scene_ != before)
            RecordSceneChange(text, std::move(before), isEdit);
        throw;
    }
    if (scene_ != before)
        RecordSceneChange(text, std::move(before), isEdit);
}

void EditHistory::RecordSceneChange(const std::string& text, Scene before, bool isEdit) {
    Push(new SceneStep(scene_, text, std::move(before), isEdit));
}

void EditHistory::Push(QUndoCommand* command) {
    // The stack takes ownership, runs redo() and deletes the steps that had been undone, so the
    // bytes are counted only after this.
    stack_.push(command);
    DropOldestOverBudget();
}

// A dropped step stays in the stack as an empty shell, so no index moves. With a budget of 100 and
// steps of 60, 30 and 40 bytes, the total is 130; dropping the first, whose shell takes 5, gives
// 75 and the loop stops.
void EditHistory::DropOldestOverBudget() {
    std::size_t total = KeptBytes();
    // The stack hands its commands out as const; they are this history's
    // steps, and dropping one changes no state the stack reads.
    for (int index = 0; total > byteBudget_ && index + 1 < stack_.count(); ++index) {
        Step* step = const_cast<Step*>(StepAt(stack_, index));
        if (step->Dropped())
            continue;
        total -= step->Bytes();
        step->Drop();
        total += step->Bytes();
    }
}

int EditHistory::UndoableSteps() const {
    int steps = 0;
    // Steps are dropped from the oldest up, so the first dropped one met on the way down ends what
    // can be undone.
    for (int index = stack_.index(); index > 0 && !StepAt(stack_, index - 1)->Dropped(); --index)
        ++steps;
    return steps;
}

bool EditHistory::CanUndo() const { return UndoableSteps() > 0; }
// Dropped steps need no check here: they are dropped only after a push, when nothing is left to
// redo, and Undo never passes below one.
bool EditHistory::CanRedo() const { return stack_.canRedo(); }

// The stack still knows a dropped step's name, so its own undo text cannot be used unchecked.
std::string EditHistory::UndoText() const { return CanUndo() ? stack_.undoText().toStdString() : std::string(); }
std::string EditHistory::RedoText() const { return stack_.redoText().toStdString(); }

void EditHistory::Undo(int steps) {
    if (steps > UndoableSteps())
        throw EEditError(StepsText(UndoableSteps(), "undo"));
    for (int i = 0; i < steps; ++i)
        stack_.undo();
}

void EditHistory::Redo(int steps) {
    const int redoable = stack_.count() - stack_.index();
    if (steps > redoable)
        throw EEditError(StepsText(redoable, "redo"));
    for (int i = 0; i < steps; ++i)
        stack_.redo();
}

void EditHistory::MarkSaved() { stack_.setClean(); }

bool EditHistory::Unsaved() const {
    const int clean = stack_.cleanIndex();
    // The index is -1 once the saved state has left the stack, deleted with undone steps by a push
    // or by the step limit. Nothing can then be compared, so the scene counts as unsaved.
    if (clean < 0)
        return true;
    // The steps between the saved state and the present: any edit among them.
    const int from = std::min(clean, stack_.index());
    const int to = std::max(clean, stack_.index());
    for (int index = from; index < to; ++index)
        if (StepAt(stack_, index)->IsEdit())
            return true;
    return false;
}

void EditHistory::OnUnsavedChanged(std::function<void(bool)> changed) { unsavedChanged_ = std::move(changed); }
void EditHistory::OnSceneChanged(std::function<void()> changed) { sceneChanged_ = std::move(changed); }

int EditHistory::StepCount() const { return stack_.count(); }

std::size_t EditHistory::KeptBytes() const {
    std::size_t total = 0;
    for (int index = 0; index < stack_.count(); ++index)
        total += StepAt(stack_, index)->Bytes();
    return total;
}

void EditHistory::UnsavedMayHaveChanged() {
    const bool unsaved = Unsaved();
    if (unsaved == unsaved_)
        return;
    // Stored before the call, so a callback that comes back here finds the new value and is not
    // called twice.
    unsaved_ = unsaved;
    if (unsavedChanged_)
        unsavedChanged_(unsaved);
}
