/*
 * Builds the main window in one pass: the form's own properties and events, the toolbar and its
 * row of controls, the keys and context menu, then the timer and the dialogs. Small helpers create
 * each control, place it and attach its handler, and the results go into the window's public
 * members, which its other methods use. The order matters: the toolbar has to exist before the
 * controls placed on it, and a control before its shortcut is set. The constructor runs all this
 * before OnCreate gives the window its canvas and starting scene.
 */
#include "app/Unit1.h"

#include "app/scene_folders.h"

#include <string>

namespace {

// The toolbar's controls share its row: 2 pixels below its top, 21 high.
constexpr int kTop = 2;
constexpr int kHeight = 21;

// Returns the pointer it was given with its own type, so a caller can go straight on to setters
// that only that kind of control has. With an empty hint SetHint isn't called at all.
template <typename Control>
Control* Place(Control* control, int left, int width, const std::string& caption, const std::string& hint) {
    control->SetBounds(left, kTop, width, kHeight);
    control->SetCaption(caption);
    if (!hint.empty())
        control->SetHint(hint);
    return control;
}

// Tool buttons and labels are created on the bar itself, push buttons and the edit box on the
// bar's Widget().
TToolButton* ToolButton(TForm* form, TToolBar* bar, int left, int width, const std::string& caption,
                        const std::string& hint, int imageIndex, TNotifyEvent onClick) {
    auto* button = Place(form->AddComponent<TToolButton>(bar), left, width, caption, hint);
    button->SetImageIndex(imageIndex);
    button->SetOnClick(std::move(onClick));
    return button;
}

TButton* PushButton(TForm* form, TToolBar* bar, int left, int width, const std::string& caption,
                    TNotifyEvent onClick) {
    auto* button = Place(form->AddComponent<TButton>(bar->Widget()), left, width, caption, "");
    button->SetOnClick(std::move(onClick));
    return button;
}

// Labels take the toolbar's colour as their own.
TLabel* Label(TForm* form, TToolBar* bar, int left, int width, const std::string& caption,
              TAlignment alignment = taLeftJustify) {
    auto* label = Place(form->AddComponent<TLabel>(bar), left, width, caption, "");
    label->SetAlignment(alignment);
    return label;
}

// The caption goes to Place empty because what an edit box shows is its text, set separately.
TEdit* Edit(TForm* form, TToolBar* bar, int left, int width, const std::string& text, const std::string& hint,
            TNotifyEvent onDblClick) {
    auto* edit = Place(form->AddComponent<TEdit>(bar->Widget()), left, width, "", hint);
    edit->SetText(text);
    edit->SetOnDblClick(std::move(onDblClick));
    return edit;
}

}  // namespace

void TForm1::BuildControls() {
    // Turns a member function into an event handler. Both the window pointer and the member
    // pointer are captured by value, so the handler stays usable after BuildControls returns, but
    // only as long as the window exists.
    const auto on = [this](void (TForm1::*handler)(TObject*)) {
        return TNotifyEvent([this, handler](TObject* sender) { (this->*handler)(sender); });
    };

    SetCaption("Orbivane");
    SetBounds(332, 118, 1024, 417);
    SetColor(clWhite);
    SetFont("MS Sans Serif", 11);
    SetResizable(true);
    SetOnCreate(on(&TForm1::OnCreate));
    SetOnPaint(on(&TForm1::OnPaint));
    SetOnViewChange(on(&TForm1::OnViewChange));
    // Written out because the mouse event has five arguments and `on` wraps only handlers that
    // take the sender alone.
    SetOnMouseDown([this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        OnMouseDown(sender, button, shift, x, y);
    });
    // A scene dropped from a file manager loads as a file chosen after "load".
    SetOnFileDrop({".kro", ".png", ".svg", ".gif"}, [this](TObject*, const std::string& fileName) {
        // The dropped scene would replace the shown one, so unsaved edits are asked about first;
        // on false the drop is ignored.
        if (MaySetSceneAside())
            LoadSceneFile(fileName);
    });
    // Closing the window puts the same question as replacing the scene.
    SetOnCloseQuery([this] { return MaySetSceneAside(); });

    ToolBar1 = AddComponent<TToolBar>(Widget());
    ToolBar1->SetHeight(29);
    ToolBar1->SetColor(clBtnShadow);
    ToolBar1->SetButtonSize(34, 21);

    // In the rows below each left is the left plus the width of the control before it: "load" at 0
    // with 34 puts "go" at 34, and Label1 at 136 with 40 puts Edit1 at 176. Changing a width means
    // shifting every control to its right.
    TToolBar* const bar = ToolBar1;
    // clang-format off
    //                                    left width  caption  hint                                    image handler
    ToolButton4 = ToolButton(this, bar,     0, 34, "load",  "press and load file in format *.kro", 3, on(&TForm1::ToolButton4Click));
    ToolButton1 = ToolButton(this, bar,    34, 34, "go",    "press for start, new press show all",   0, on(&TForm1::ToolButton1Click));
    ToolButton2 = ToolButton(this, bar,    68, 34, "<>",    "press for change direction",            1, on(&TForm1::ToolButton2Click));
    ToolButton3 = ToolButton(this, bar,   102, 34, "stop",  "",                                      2, on(&TForm1::ToolButton3Click));
    Label1      = Label(this, bar,        136, 40, " interval ", taCenter);
    Edit1       = Edit(this, bar,         176, 45, "1",     "type data and double click to change velocity", on(&TForm1::Edit1DblClick));
    Label5      = Label(this, bar,        221, 53, " Color from ");
    // The caption is nothing but blanks, so the label serves as a plain patch of colour.
    Label2      = Label(this, bar,        274, 27, std::string(9, ' '));
    Button2     = PushButton(this, bar,   301, 32, "To",      on(&TForm1::Button2Click));
    Label3      = Label(this, bar,        333, 66, "        Mutate   ");
    Button3     = PushButton(this, bar,   399, 46, "Path",    on(&TForm1::Button3Click));
    Button4     = PushButton(this, bar,   445, 48, "Brush +", on(&TForm1::Button4Click));
    Button1     = PushButton(this, bar,   493, 36, "Fill --", on(&TForm1::Button1Click));
    Label4      = Label(this, bar,        529, 66, std::string(22, ' '));
    Button5     = PushButton(this, bar,   595, 46, "Save",    on(&TForm1::Button5Click));
    ToolButton6 = ToolButton(this, bar,   641, 34, "about", "",                                      3, on(&TForm1::ToolButton6Click));
    // clang-format on

    SetTabOrder({Edit1, Button2, Button3, Button4, Button5, Button1});

    // The keys a desktop user expects; each does what a click on its control
    // does. Return in the interval box applies it as a double click does.
    ToolButton4->SetShortCut("Ctrl+O");
    Button5->SetShortCut("Ctrl+S");
    ToolButton6->SetShortCut("F1");
    ToolButton1->SetShortCut("F5");
    ToolButton3->SetShortCut("F6");
    ToolButton2->SetShortCut("Ctrl+R");
    // Quitting has no control on the toolbar, so its key is bound to the window itself.
    AddShortCut("Ctrl+Q", [this](TObject*) { Close(); });
    // Ctrl+= is Ctrl+Plus without Shift on keyboards where + is shifted =.
    AddShortCut("Ctrl++", on(&TForm1::ZoomIn));
    AddShortCut("Ctrl+=", on(&TForm1::ZoomIn));
    AddShortCut("Ctrl+-", on(&TForm1::ZoomOut));
    AddShortCut("Ctrl+0", on(&TForm1::ActualSize));
    AddShortCut("Ctrl+9", on(&TForm1::ZoomToFit));
    AddShortCut("Ctrl+Shift+N", on(&TForm1::NewFromTemplate));
    // The view's commands on the drawing area's right button.
    AddContextMenuItem("Actual size", on(&TForm1::ActualSize), [this] { return View().scale == 1; });
    AddContextMenuItem("Zoom to fit", on(&TForm1::ZoomToFit));
    AddContextMenuItem("Zoom in", on(&TForm1::ZoomIn));
    AddContextMenuItem("Zoom out", on(&TForm1::ZoomOut));
    AddContextMenuSeparator();
    AddContextMenuItem("Export picture...", on(&TForm1::ExportPicture));
    AddContextMenuItem("Record animation...", on(&TForm1::RecordAnimation));
    AddContextMenuItem("New from template...", on(&TForm1::NewFromTemplate));
    Edit1->SetOnReturnKey(on(&TForm1::Edit1DblClick));
    BuildEditingCommands();

    Timer1 = AddComponent<TTimer>();
    // Switched off before the interval and the handler are set: no tick may reach TimeMoving while
    // the window is still being built and `canvas` is null.
    Timer1->SetEnabled(false);
    Timer1->SetInterval(5);
    Timer1->SetOnTimer(on(&TForm1::TimeMoving));

    OpenDialog1 = AddComponent<TOpenDialog>();
    // Until a scene has been loaded or saved: the examples.
    OpenDialog1->SetInitialDir(ExamplesFolderOfThisProgram());
    SaveDialog1 = AddComponent<TSaveDialog>();
    ColorDialog1 = AddComponent<TColorDialog>();
    // The type of a picture follows its extension, which the filter chosen
    // gives a name typed without one.
    SaveDialog2 = AddComponent<TSaveDialog>();
    // The filter is a list of caption and mask pairs separated by bars, here two types.
    SaveDialog2->SetFilter("PNG picture|*.png|SVG picture|*.svg");
    SaveDialog2->SetDefaultExt("png");
    // Added to the options already set instead of replacing them; the user is asked before an
    // existing file is overwritten.
    SaveDialog2->SetOptions(SaveDialog2->Options() | ofOverwritePrompt);
    SaveDialog3 = AddComponent<TSaveDialog>();
    // The extension decides what Record writes: .mp4 and .webm give a video, any other name a GIF,
    // which agrees with the default extension below.
    SaveDialog3->SetFilter("GIF animation|*.gif|MP4 video|*.mp4|WebM video|*.webm");
    SaveDialog3->SetDefaultExt("gif");
    SaveDialog3->SetOptions(SaveDialog3->Options() | ofOverwritePrompt);
}
