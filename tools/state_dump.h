#pragma once

#include <ostream>

class TForm1;

// The window's state in the batch tool's dump format: flags and counters, the
// window and swatch colours, the four movers and every circle in list order;
// doubles as C's "%.17g" prints them, so the text fixes every bit.
void DumpState(const TForm1& form, std::ostream& out);
