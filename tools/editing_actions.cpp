/*
 * Carries out the script's scene edits on the form. A circle edit parses its words, hands them
 * with the current scene to a free function such as AddCircle, and passes the result to
 * form_.EditCircles, while new, undo, redo and step call the form directly. The words are indexed
 * without a size check, so the argument readers must have settled their number before an action
 * runs.
 */
#include "tools/batch_actions.h"

#include "app/Unit1.h"
#include "editing/circle_edits.h"
#include "editing/circle_entries.h"
#include "ui/application.h"

#include <cstddef>
#include <vector>

// Each action runs as a handler does, so that a refused entry shows as the
// window's error box would show it; a refused edit changes nothing.

void BatchActions::New(const ScriptAction&) {
    Application->HandleEvent([&] { form_.NewScene(nullptr); });
}

void BatchActions::Add(const ScriptAction& action) {
    Application->HandleEvent([&] {
        const std::vector<std::string>& words = action.words;
        circle added;
        added.radius = ParseRadius(words[0]);
        added.centre.x = ParseCoordinate(CircleField::X, words[1]);
        added.centre.y = ParseCoordinate(CircleField::Y, words[2]);
        added.colour = ParseColour(words[3]);
        added.fill = ParseFill(words[4]);
        // The path is optional: with five words, added.path keeps the value a new circle has.
        if (words.size() == 6)
            added.path = ParsePath(words[5]);
        form_.EditCircles(AddCircle(form_.scene, added));
    });
}

void BatchActions::Set(const ScriptAction& action) {
    Application->HandleEvent([&] {
        // The circle count is read as the action runs, so circles added or deleted by earlier
        // lines count.
        const std::size_t place = ParsePlace(action.words[0], form_.scene.circles.size());
        const CircleField field = ParseField(action.words[1]);
        form_.EditCircles(SetCircleField(form_.scene, place, field, action.words[2]));
    });
}

void BatchActions::Delete(const ScriptAction& action) {
    Application->HandleEvent([&] {
        std::vector<std::size_t> places;
        // Every place is parsed before anything is deleted, so all of them refer to the numbering
        // the action started with.
        for (const std::string& word : action.words)
            places.push_back(ParsePlace(word, form_.scene.circles.size()));
        form_.EditCircles(DeleteCircles(form_.scene, places));
    });
}

void BatchActions::Move(const ScriptAction& action) {
    Application->HandleEvent([&] {
        const std::size_t place = ParsePlace(action.words[0], form_.scene.circles.size());
        const double dx = ParseFiniteNumber("dx", action.words[1]);
        const double dy = ParseFiniteNumber("dy", action.words[2]);
        form_.EditCircles(MoveCircles(form_.scene, {place}, dx, dy));
    });
}

void BatchActions::Raise(const ScriptAction& action) {
    Application->HandleEvent([&] {
        form_.EditCircles(RaiseCircle(form_.scene, ParsePlace(action.words[0], form_.scene.circles.size())));
    });
}

void BatchActions::Lower(const ScriptAction& action) {
    Application->HandleEvent([&] {
        form_.EditCircles(LowerCircle(form_.scene, ParsePlace(action.words[0], form_.scene.circles.size())));
    });
}

// The Steps reader accepts at most 1000000000, which fits in an int, so the cast keeps the count.
void BatchActions::Undo(const ScriptAction& action) {
    Application->HandleEvent([&] { form_.UndoSteps(static_cast<int>(action.count)); });
}

void BatchActions::Redo(const ScriptAction& action) {
    Application->HandleEvent([&] { form_.RedoSteps(static_cast<int>(action.count)); });
}

void BatchActions::Step(const ScriptAction& action) {
    // Each step is a handler call of its own, followed by HandlePending before the next one
    // starts. A count of 0 does nothing.
    for (std::uint64_t i = 0; i < action.count; ++i) {
        Application->HandleEvent([&] { form_.StepOnce(nullptr); });
        HandlePending();
    }
}
