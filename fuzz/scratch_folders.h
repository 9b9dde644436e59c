#pragma once

#include <string>
#include <vector>

// The folders that a fuzzed script reads and writes, under one temporary
// folder made at start (in TMPDIR, else /dev/shm, else /tmp) and removed at
// the end:
//   scenes/  copies of the scene files given, never written by a run
//   run/     made afresh for every run (Renew), holding
//     work/            a plain writable folder: sub/, a file "plain", own.kro
//     readonly/        mode 0555, with kept.kro (0444)
//     links/           to-work, to-readonly, chain (a link to to-work), loop
//                      (a link to itself), dangling-folder (to a missing
//                      folder), own.kro and kept.kro (links to files),
//                      dangling.kro (into a missing folder), dangling-here.png
//                      (to a file that can be made), frame-00001.png (a link
//                      planted where frames writes its first file)
//     sticky/          mode 1777, with foreign.png, a link owned by another
//                      user where the process may give it away
//   and no run/missing/, for paths into a folder that does not exist.
// Every link points inside run/, so whatever a run writes stays there.
class ScratchFolders {
public:
    explicit ScratchFolders(const std::vector<std::string>& sceneFiles);
    ~ScratchFolders();
    ScratchFolders(const ScratchFolders&) = delete;
    ScratchFolders& operator=(const ScratchFolders&) = delete;

    // Removes what the last run left and makes run/ as described.
    void Renew();

    const std::string& Run() const { return run_; }
    // The copies in scenes/, in the order given.
    const std::vector<std::string>& Scenes() const { return scenes_; }

    // What must not be there after a run: temporary files of a write
    // (".orbivane-save-..." anywhere in run/) and any entry of the top folder
    // but scenes/ and run/.
    std::vector<std::string> Strays() const;

private:
    std::string root_;
    std::string run_;
    std::vector<std::string> scenes_;
};
