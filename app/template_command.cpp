#include "app/Unit1.h"

#include "templates/template_words.h"

void TForm1::ShowTemplate(const Scene& made) {
    Timer1->SetEnabled(false);
    TakeTemplate(scene, made);
    SetColor(scene.windowColour);
    Invalidate();
}
