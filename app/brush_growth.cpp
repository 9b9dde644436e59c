#include "app/Unit1.h"

#include "motion/brush_growth.h"

// "Brush +".
void TForm1::Button4Click(TObject*) { GrowBrush(scene, *canvas); }

// "Path".
void TForm1::Button3Click(TObject*) { ExchangeFirstTwo(scene); }
