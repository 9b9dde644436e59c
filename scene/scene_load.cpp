#include "app/Unit1.h"

void TForm1::ToolButton4Click(TObject*) {}

void TForm1::LoadSceneFile(const std::string&) {}

void TForm1::LoadScene() {}

std::size_t TForm1::ReadSceneLine() { return 0; }
