#include "app/Unit1.h"

TForm1* Form1 = nullptr;

// The scene fields start zero-filled or empty through their initialisers; the
// controls come from the form description.
TForm1::TForm1(TComponent* Owner) : TForm(Owner) { BuildControls(); }

// Lists, texts and circles are members; the controls belong to the window.
TForm1::~TForm1() = default;

void TForm1::OnCreate(TObject* /*Sender*/) {
    moverCount = 2;
    secondGlobal = 1;
    pathDigit = 0;

    forward = true;
    clearEachTick = false;
    running = false;

    canvas = Canvas();
    canvas->Pen()->SetColor(clBlue);
    canvas->Brush()->SetStyle(bsClear);

    // Exactly representable in single precision, so a failed conversion
    // compares equal to it.
    badNumber = -10000000.0f;

    // Placeholders until "go" copies the first circles of the list.
    movers[0] = circle(0, 300, 500);
    movers[1] = circle(5, 300, 500);
}
