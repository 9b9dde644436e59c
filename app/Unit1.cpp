#include "app/Unit1.h"

#include "threads/worker_pool.h"

TForm1* Form1 = nullptr;

// The scene starts zero-filled or empty through its initialisers; the
// controls come from the form description.
TForm1::TForm1(TComponent* Owner) : TForm(Owner, WorkerPool::Shared()) { BuildControls(); }

// The scene and its texts are members; the controls belong to the window.
TForm1::~TForm1() = default;

void TForm1::OnCreate(TObject* /*Sender*/) {
    // Two movers, forward, no trails; the placeholders of the movers until
    // "go" copies the first circles of the list.
    scene = StartingScene();
    running = false;

    canvas = Canvas();
    canvas->Pen()->SetColor(clBlue);
    canvas->Brush()->SetStyle(bsClear);
}
