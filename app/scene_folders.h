#pragma once

#include <string>

// Where the Open dialog starts before any scene has been loaded or saved: the
// examples installed beside the program (PREFIX/share/orbivane/examples for a
// program in PREFIX/bin), else those of the source tree it was built from,
// when it runs from its build tree; else nothing (the current folder).
std::string ExamplesFolder(const std::string& programFolder, const std::string& sourceExamples);

// ExamplesFolder for this program.
std::string ExamplesFolderOfThisProgram();
