#pragma once

#include <string>

// The temporary files that stand in for a file being replaced are named
// ".orbivane-save-PID-XXXXXX" in the target's folder: the id of the process
// that writes it and six random letters or digits. The id tells a save under
// way (in this or another process) from one that a killed process left.

// A fresh temporary name in the folder (which ends in '/'); safe to call from
// several threads at once.
std::string TemporaryNameIn(const std::string& folder);

// Removes the temporary files in the folder whose process no longer runs:
// only regular files with a name of exactly that form; links, folders and a
// process that runs (or that this one may not signal) are left alone.
void RemoveLeftoversIn(const std::string& folder);
