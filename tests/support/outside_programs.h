#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// The independent readers the tests check the program's files with (ffmpeg,
// ffprobe, Chromium): whether one is on the PATH, and what a command prints.

inline bool Installed(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Standard output of a shell command, whole.
inline std::string Output(const std::string& command) {
    std::string out;
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char buffer[1 << 16];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        out.append(buffer, read);
    return out;
}
