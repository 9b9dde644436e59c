#include "app/Unit1.h"

void TForm1::Button5Click(TObject*) {}
