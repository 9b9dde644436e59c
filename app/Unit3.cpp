#include "app/Unit3.h"

#include "threads/worker_pool.h"

#include <QWidget>

#include <algorithm>
#include <string>

TFormAbout* FormAbout = nullptr;

namespace {

// A label grows to its caption, as classic self-sizing
// labels do, so that a line longer in this font than the width given shows whole.
TLabel* Label(TFormAbout* form, int left, int top, int width, int height, const std::string& caption) {
    auto* label = form->AddComponent<TLabel>(form->Widget());
    label->SetCaption(caption);
    label->SetBounds(left, top, std::max(width, label->Widget()->sizeHint().width()), height);
    return label;
}

}  // namespace

TFormAbout::TFormAbout(TComponent* Owner) : TForm(Owner, WorkerPool::Shared()) { BuildControls(); }

void TFormAbout::BuildControls() {
    SetCaption("About programm");
    SetBounds(310, 298, 303, 174);
    SetColor(clBtnFace);
    SetFont("MS Sans Serif", 11);

    //                     left top width height caption
    Label1 = Label(this,   24, 16, 182, 13, "Orbivane  /KIRO/  Version 2.C++");
    Label4 = Label(this,   24, 40, 186, 13, "It is part from complex programm KIRO");
    Label2 = Label(this,   24, 64, 176, 13, "Written by the Orbivane authors");
    Label3 = Label(this,   24, 88, 139, 13, "See the README for contact and licence");

    Button1 = AddComponent<TButton>(Widget());
    Button1->SetBounds(208, 104, 75, 25);
    Button1->SetCaption("OK");
    Button1->SetDefault(true);
    Button1->SetOnClick([this](TObject* sender) { Button1Click(sender); });
    AddShortCut("Esc", [this](TObject*) { Close(); });
}

// Hidden, not destroyed: the next "about" shows the same box.
void TFormAbout::Button1Click(TObject* /*Sender*/) { Close(); }
