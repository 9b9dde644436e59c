/*
 * Both commands pass their change to ChangeScene, which makes each a named step of the history.
 */
#include "app/Unit1.h"

#include "motion/brush_growth.h"

// "Brush +".
void TForm1::Button4Click(TObject*) {
    ChangeScene("Brush +", [this](Scene& s) { GrowBrush(s, *canvas); });
}

// "Path".
void TForm1::Button3Click(TObject*) { ChangeScene("Path", ExchangeFirstTwo); }
