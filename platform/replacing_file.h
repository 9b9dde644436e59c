#pragma once

#include <cstddef>
#include <string>

// A file that replaces its target only once every byte is on disk, so a
// failed or killed write leaves an existing file exactly as it was and
// nothing beside it. The new contents go into an unnamed file in the
// target's folder (O_TMPFILE); it gets a name only when complete and synced,
// and that name is renamed over the target at once. Where the file system has
// no unnamed files (or no /proc to name them through), a named temporary file
// is written instead and removed on failure. One descriptor is held from Open to Commit; nothing is reopened by
// name. A symbolic link as the target is followed (a dangling one gets its
// target created); a target that exists but is not a regular file is refused.
// Every failure raises "Cannot create file "NAME". REASON".
class ReplacingFile {
public:
    // Named forces the named temporary file, as on a file system without
    // unnamed files.
    enum class Temporary { Unnamed, Named };

    explicit ReplacingFile(std::string target, Temporary temporary = Temporary::Unnamed);
    // Discards what was written unless committed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the new contents' file, with the mode of the file it replaces
    // (or the one a new file would get).
    void Open();
    // Writes every byte, after what was written before.
    void Write(const char* bytes, std::size_t size);
    // Syncs, names and renames the new file over the target.
    void Commit();

    [[noreturn]] void Fail(const std::string& reason) const;

private:
    void OpenUnnamed(const std::string& folder);
    void OpenNamed(const std::string& folder);
    // Gives the unnamed file a fresh name beside the target.
    void LinkUnnamed(const std::string& folder);
    [[noreturn]] void FailWithErrno() const;

    std::string target_;
    Temporary temporary_;
    std::string destination_;  // the target with its links followed
    int fd_ = -1;
    std::string temporaryName_;  // empty while the new file has no name
};
