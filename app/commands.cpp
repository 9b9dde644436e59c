#include "app/Unit1.h"
#include "app/Unit3.h"

#include "scene/scene_commands.h"

// "Fill --": every circle shows as an outline the next time it is drawn.
void TForm1::Button1Click(TObject* /*Sender*/) { ChangeScene("Fill --", ClearFills); }

// The colour pick: the swatch takes the colour shown under the mouse, whatever
// the button.
void TForm1::OnMouseDown(TObject* /*Sender*/, TMouseButton Button, TShiftState /*Shift*/, int X, int Y) {
    // In edit mode the left button picks circles, not colours.
    if (editor.Active() && Button == mbLeft)
        return;
    Label2->SetColor(canvas->Pixel(X, Y));
}

// "To": every circle of the swatch's colour gets the colour chosen in the
// dialog. The swatch is compared as a raw value, so before any pick only
// circles holding the toolbar's system colour value match.
void TForm1::Button2Click(TObject* /*Sender*/) {
    Timer1->SetEnabled(false);
    if (!ColorDialog1->Execute())
        return;
    const TColor picked = Label2->Color();
    const TColor chosen = ColorToRGB(ColorDialog1->Color());
    ChangeScene("To", [&](Scene& s) { Recolour(s, picked, chosen); });
}

// "about": a running animation goes on behind the box.
void TForm1::ToolButton6Click(TObject* /*Sender*/) { FormAbout->ShowModal(); }
