#pragma once

// The names follow the program's form description, the way a classic desktop
// form names things: the main window is TForm1 in Unit1, the about box
// TFormAbout in Unit3, the plane geometry Unit5. Controls are numbered in the
// order they were placed, not along the toolbar: ToolButton1 to ToolButton4
// and ToolButton6 ("go", "<>", "stop", "load", "about"), Button1 to Button5
// ("Fill --", "To", "Path", "Brush +", "Save"), Label1 to Label5, the interval
// box Edit1 and the tick's Timer1. A handler is named after its control and
// event (ToolButton4Click is "load"), and its definition names the caption in
// a comment.

#include "app/circle_editor.h"
#include "app/circles_panel.h"
#include "app/status_line.h"
#include "editing/circle_change.h"
#include "editing/edit_history.h"
#include "geometry/Unit5.h"
#include "motion/circle_motion.h"
#include "raster/canvas.h"
#include "ui/component.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/forms.h"
#include "ui/picture_dialogs.h"
#include "ui/template_dialog.h"
#include "io/text_stream.h"
#include "ui/timer.h"
#include "scene/scene.h"
#include "scene/scene_reader.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The main window. It shows one scene and owns it; its handlers are thin:
// what a command does to the scene is a function of the scene (motion/,
// scene/), and the window redraws what it changed.
class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* Owner);
    ~TForm1() override;

    // Controls, built by the form description (Unit1_form.cpp); owned by the
    // window.
    TToolBar* ToolBar1 = nullptr;
    TToolButton* ToolButton4 = nullptr;  // "load"
    TToolButton* ToolButton1 = nullptr;  // "go"
    TToolButton* ToolButton2 = nullptr;  // "<>"
    TToolButton* ToolButton3 = nullptr;  // "stop"
    TLabel* Label1 = nullptr;            // " interval "
    TEdit* Edit1 = nullptr;              // the tick interval
    TLabel* Label5 = nullptr;            // " Color from "
    TLabel* Label2 = nullptr;            // the colour swatch
    TButton* Button2 = nullptr;          // "To"
    TLabel* Label3 = nullptr;            // "Mutate"
    TButton* Button3 = nullptr;          // "Path"
    TButton* Button4 = nullptr;          // "Brush +"
    TButton* Button1 = nullptr;          // "Fill --"
    TLabel* Label4 = nullptr;            // spacer
    TButton* Button5 = nullptr;          // "Save"
    TToolButton* ToolButton6 = nullptr;  // "about"
    TTimer* Timer1 = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TSaveDialog* SaveDialog1 = nullptr;
    TSaveDialog* SaveDialog2 = nullptr;  // "Export picture...": PNG or SVG
    TSaveDialog* SaveDialog3 = nullptr;  // "Record animation...": GIF
    TColorDialog* ColorDialog1 = nullptr;

    // Window events.
    void OnCreate(TObject* Sender);
    void OnPaint(TObject* Sender);
    // A new view while the animation runs: the repaint it asks for shows
    // the circles in motion at the new view instead of a blank window.
    void OnViewChange(TObject* Sender);
    void OnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    // Scene file: "load" and "Save".
    void ToolButton4Click(TObject* Sender);
    // What "load" does once a file has been chosen (also used for a scene
    // named on the command line).
    void LoadSceneFile(const std::string& FileName);
    // The rest of the load with sceneFile open: the file read (the header,
    // the body), what was read applied, then the global steps; sceneFile is
    // closed once it is read. An error names the place in the file under
    // shownName.
    void LoadOpenSceneFile(FastPath fastPath = {}, const std::string& shownName = "");
    // With sceneFile holding a picture (PNG, SVG, GIF): the scene it carries
    // in its place, or "FILE holds no Orbivane scene".
    void OpenSceneInPicture(const std::string& FileName);
    void Button5Click(TObject* Sender);
    // A scene made from a template replaces the shown one as a load of its
    // file would: the timer stops, running stays, the window takes the
    // scene's colour and is repainted.
    void ShowTemplate(const Scene& made);
    // "New from template...": a template chosen over a preview, its scene
    // shown as ShowTemplate shows it; the one chosen last opens next.
    void NewFromTemplate(TObject* Sender);
    TemplateChoice nextTemplate{"apollonian", "-1 2 2 5"};
    // The scene now in the window came from or went to the file: the title
    // names it, the file dialogs start from it.
    void KeepSceneName(const std::string& FileName);
    // The scene now in the window came out of the picture: the title names
    // the picture, Open starts from it, and Save offers the picture's name
    // as a scene file (".kro") beside it, as for a scene of no file.
    void KeepPictureName(const std::string& FileName);

    // Motion: the tick, the animation controls, the path and brush passes.
    void TimeMoving(TObject* Sender);
    void ToolButton1Click(TObject* Sender);
    void ToolButton2Click(TObject* Sender);
    void ToolButton3Click(TObject* Sender);
    void Edit1DblClick(TObject* Sender);
    void Button4Click(TObject* Sender);
    void Button3Click(TObject* Sender);

    // The view of the drawing area (the part above the toolbar): zoom in and
    // out about its centre, actual size, and the visible circles fitted in.
    void ZoomIn(TObject* Sender);
    void ZoomOut(TObject* Sender);
    void ActualSize(TObject* Sender);
    void ZoomToFit(TObject* Sender);
    // Pictures of the view: a still as PNG or SVG, and a recording of the
    // next ticks as a GIF, made from a copy so the window stays as it is.
    void ExportPicture(TObject* Sender);
    void RecordAnimation(TObject* Sender);
    // The ticks and the delay the next recording offers: the last ones
    // chosen, 100 ticks 4 hundredths of a second apart at first.
    RecordingChoice nextRecording{100, 4};

    // Drawing and the remaining commands.
    void DrawCircle(const circle& c);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void ToolButton6Click(TObject* Sender);

    // The history of the scene (scene_history.cpp): every command that
    // changes the scene does it as one step of `history`, which undo and
    // redo walk. A run of the animation, from "go" to its stop or halt, is
    // one step "Animation", kept when the run ends or another step begins.
    void ChangeScene(const std::string& text, const std::function<void(Scene&)>& change, bool isEdit = true);
    void EditCircles(CircleChange change, int mergeKey = 0);
    void UndoSteps(int steps);
    void RedoSteps(int steps);
    // "New": the empty scene of the drawing area's size.
    void NewScene(TObject* Sender);
    // "Step": one tick lets the scene move while the animation is stopped.
    void StepOnce(TObject* Sender);
    // Before the scene is replaced or the program ends: true when nothing
    // holds it back. Edits not saved are asked about (Save, Discard,
    // Cancel); Save is "Save", and a cancelled save dialog cancels.
    bool MaySetSceneAside();
    // Keeps the animation run so far as a step; the next run starts at "go".
    void EndAnimationRun();
    // The title: the scene's file name, marked while it holds edits not
    // saved ("rings.kro* — Orbivane"); "Orbivane" alone for a scene of no
    // file without edits, "Untitled* — Orbivane" with them.
    void UpdateTitle();
    // A scene made anew (New, a template) is in no file and has nothing
    // to lose: untitled, no unsaved mark.
    void KeepNewScene();
    // The status line's text: the mode, the circles, the ticks since "go",
    // the zoom, the trails and the selection's size.
    std::string StatusText() const;
    // The status line under the drawing area told the state anew, when it
    // is shown.
    void ShowState();

    // The window's layout (window_layout.cpp): the status line shown or
    // hidden (the menu's "Status line"), the circles panel shown beside the
    // window or hidden (F2 in either window, the panel's close button).
    // `layoutChanged` is told after each change, for the program to
    // remember them from one run to the next.
    void ShowStatusLine(bool shown);
    bool StatusLineShown() const;
    void ShowCirclesPanel(bool shown);
    bool CirclesPanelShown() const;
    std::function<void()> layoutChanged;

    // The window's state beside its controls: the scene file while a load
    // reads it, the scene shown (every field a pass or a load changes), the
    // animation's running flag and the window's canvas.
    TextStream sceneFile;
    Scene scene;
    bool running = false;
    TCanvas* canvas = nullptr;
    // The steps of the scene, and the scene as the animation run began.
    EditHistory history{scene};
    std::optional<Scene> runStart;
    // The file the scene was last loaded from or saved to (empty: none).
    std::string sceneName;
    // Edit mode, its selection and its commands (circle_editor.cpp).
    CircleEditor editor{*this};
    // The circles panel, made when first shown (F2).
    std::unique_ptr<CirclesPanel> panel;
    // The status line, off at first, and the ticks it counts since "go".
    std::unique_ptr<StatusLine> statusLine;
    std::uint64_t ticksSinceGo = 0;

    // Whether a repaint while the animation runs shows the circles in
    // motion: after a view change, until the next tick draws them, and while
    // the picture and recording dialogs hold the animation. Otherwise a
    // running window's repaint is blank ("go", the per-tick refresh, and a
    // halt by load, Save or To).
    bool repaintShowsMotion = false;

private:
    // The form description: every control with its caption, place, hint and
    // handler.
    void BuildControls();
    // The keys and menu items of the history and of edit mode
    // (editing_commands.cpp).
    void BuildEditingCommands();
};

extern TForm1* Form1;
