/*
 * Wires the history, the circle editor, the panel and the status line to the form's keys, mouse,
 * overlay and context menu. Input goes to the editor or to a form command, and the history and the
 * editor report changes through callbacks that refresh the panel and the shown state. Commands
 * offered both on a key and in the menu share one handler, so the two ways cannot drift apart.
 */
#include "app/Unit1.h"

#include <QPainter>

#include <memory>
#include <string>
#include <tuple>

// The history's and edit mode's commands, each on a key and most in the
// drawing area's menu. The edit commands act only in edit mode.
void TForm1::BuildEditingCommands() {
    // Wraps a callable without parameters as an event handler that ignores its sender. The command
    // is copied in, so the handler stays usable after this function returns.
    const auto run = [](auto command) { return TNotifyEvent([command](TObject*) { command(); }); };
    // An empty text gives the bare verb, "Undo", and a step named "Trails" gives "Undo Trails".
    // The menu items below receive functions that call this, not finished text, so the label can
    // follow the history.
    const auto stepName = [](const char* verb, const std::string& text) {
        return text.empty() ? std::string(verb) : std::string(verb) + " " + text;
    };

    statusLine = std::make_unique<StatusLine>(*this, *ToolBar1);
    history.OnUnsavedChanged([this](bool) { UpdateTitle(); });
    history.OnSceneChanged([this] {
        if (panel)
            panel->SceneChanged();
        ShowState();
    });
    // A selection made in the panel's table comes back through here too. The panel's showing_ flag
    // ends the round trip.
    editor.OnSelectionChanged([this] {
        if (panel)
            panel->ShowSelection(editor.Selection());
        ShowState();
    });
    // This key both opens and closes the panel, while the panel's own F2 only closes it.
    AddShortCut("F2", run([this] { ShowCirclesPanel(!CirclesPanelShown()); }));
    SetPointerEvents({[this](double x, double y, bool shift) { editor.Press(x, y, shift); },
                      [this](double x, double y) { editor.Drag(x, y); },
                      [this](double x, double y) { editor.Release(x, y); },
                      [this](double x, double y) { editor.DoubleClick(x, y); }});
    SetOnOverlay([this](QPainter& painter) { editor.Paint(painter); });

    const TNotifyEvent undo = run([this] { UndoSteps(1); });
    const TNotifyEvent redo = run([this] { RedoSteps(1); });
    const TNotifyEvent toggle = run([this] { editor.Toggle(); });
    const TNotifyEvent newScene = run([this] { NewScene(nullptr); });
    const TNotifyEvent step = run([this] { StepOnce(nullptr); });
    const TNotifyEvent raise = run([this] { editor.RaiseSelected(); });
    const TNotifyEvent lower = run([this] { editor.LowerSelected(); });
    // "Trails": go's switch, set as a step of the scene that no file keeps.
    const TNotifyEvent trails = run([this] {
        ChangeScene("Trails", [](Scene& s) { s.clearEachTick = !s.clearEachTick; }, false);
    });

    AddShortCut("Ctrl+Z", undo);
    AddShortCut("Ctrl+Shift+Z", redo);
    AddShortCut("Ctrl+Y", redo);
    AddShortCut("Ctrl+N", newScene);
    AddShortCut(".", step);
    AddShortCut("E", toggle);
    AddShortCut("Ins", run([this] { editor.AddAtMouse(); }));
    AddShortCut("Del", run([this] { editor.DeleteSelection(); }));
    AddShortCut("Ctrl+D", run([this] { editor.DuplicateSelection(); }));
    AddShortCut("Ctrl+C", run([this] { editor.CopySelection(); }));
    AddShortCut("Ctrl+V", run([this] { editor.Paste(); }));
    AddShortCut("Esc", run([this] { editor.ClearSelection(); }));
    AddShortCut("PgUp", raise);
    AddShortCut("PgDown", lower);
    // One scene pixel, ten with Shift.
    for (const auto& [key, dx, dy] : {std::tuple{"Left", -1, 0}, std::tuple{"Right", 1, 0}, std::tuple{"Up", 0, -1},
                                      std::tuple{"Down", 0, 1}}) {
        // The copies dx = dx and dy = dy are needed because C++17 does not let a lambda capture
        // structured bindings directly. Scene y grows downwards, so Up is -1, and Shift+Up moves
        // by 10 * -1 = -10.
        AddShortCut(key, run([this, dx = dx, dy = dy] { editor.MoveBy(dx, dy); }));
        AddShortCut(std::string("Shift+") + key, run([this, dx = dx, dy = dy] { editor.MoveBy(10 * dx, 10 * dy); }));
    }

    AddContextMenuSeparator();
    // The third argument tells whether the item is ticked, the fourth whether it is enabled;
    // nullptr stands for an item without a tick.
    AddContextMenuItem([this, stepName] { return stepName("Undo", history.UndoText()); }, undo, nullptr,
                       [this] { return history.CanUndo(); });
    AddContextMenuItem([this, stepName] { return stepName("Redo", history.RedoText()); }, redo, nullptr,
                       [this] { return history.CanRedo(); });
    AddContextMenuSeparator();
    AddContextMenuItem("Edit circles", toggle, [this] { return editor.Active(); });
    // Raise and Lower are enabled for exactly one selected circle. The PgUp and PgDown keys do not
    // pass this test and call the editor directly.
    AddContextMenuItem([] { return std::string("Raise"); }, raise, nullptr,
                       [this] { return editor.Active() && editor.Selection().size() == 1; });
    AddContextMenuItem([] { return std::string("Lower"); }, lower, nullptr,
                       [this] { return editor.Active() && editor.Selection().size() == 1; });
    // Ticked when clearEachTick is off, since trails are what stays when a tick does not clear the
    // window.
    AddContextMenuItem("Trails", trails, [this] { return !scene.clearEachTick; });
    AddContextMenuItem("Step", step);
    AddContextMenuItem("Status line", run([this] { ShowStatusLine(!StatusLineShown()); }),
                       [this] { return StatusLineShown(); });
    AddContextMenuItem("New", newScene);
}
