#pragma once

#include <optional>
#include <string>
#include <vector>

// What the viewer's command line asks for. Qt takes its own options out of
// the arguments first, so only the viewer's are left here.
struct ViewerCommandLine {
    enum class Kind { Run, Help, Version, Error };
    Kind kind = Kind::Run;
    std::optional<std::string> scene;  // Run: the scene file to load at start-up
    std::string error;                 // Error: what is wrong, for standard error
};

ViewerCommandLine ParseViewerCommandLine(const std::vector<std::string>& arguments);

std::string ViewerUsage();
std::string ViewerVersion();
