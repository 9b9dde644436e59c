#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>

// A file that replaces its target only once every byte is on disk, so a
// failed or killed write leaves an existing file exactly as it was, and a
// failed one nothing beside it. The new contents go into an unnamed file in
// the target's folder (O_TMPFILE); it gets a name only when complete and
// synced, and that name is renamed over the target at once (a kill between
// the two leaves that name, which the next save in the folder removes).
// Where the file system has no unnamed files (or no /proc to name them
// through), a named temporary file is written instead and removed on
// failure. One descriptor is held from Open to Commit; nothing is reopened by
// name. A chosen target that is a symbolic link is followed (a dangling one
// gets its target created), unless another user planted it in a shared
// sticky folder; a made-up name (a numbered frame) that is a link is refused.
// A target that exists but is not a regular file is refused; a replaced file
// keeps its mode, and its owner and group where the system allows. A chosen
// target's save first removes what killed saves left in its folder (the
// temporary files that no save holds: see temporary_names.h). Every
// failure raises "Cannot create file "NAME". REASON".
class ReplacingFile {
public:
    // Named forces the named temporary file, as on a file system without
    // unnamed files.
    enum class Temporary { Unnamed, Named };
    // Chosen: named by the user, links followed; MadeUp: a name a command
    // makes up, which must not be a link.
    enum class Name { Chosen, MadeUp };

    explicit ReplacingFile(std::string target, Name name = Name::Chosen, Temporary temporary = Temporary::Unnamed);
    // Discards what was written unless committed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the new contents' file, with the mode of the file it replaces
    // (or the one a new file would get).
    void Open();
    // Writes every byte, after what was written before.
    void Write(const char* bytes, std::size_t size);
    // Writes every byte from `offset` on, over what is there or beyond it,
    // and leaves the end where it was: a container goes back to fill in the
    // sizes it learns at the end. Write goes on at the end.
    void WriteAt(std::uint64_t offset, const char* bytes, std::size_t size);
    // Syncs, names and renames the new file over the target.
    void Commit();

    [[noreturn]] void Fail(const std::string& reason) const;

private:
    std::string FollowLinks() const;
    [[noreturn]] void RefuseFolderName() const;
    void OpenUnnamed(const std::string& folder, mode_t mode);
    void OpenNamed(const std::string& folder, mode_t mode);
    // Gives the unnamed file a fresh name beside the target.
    void LinkUnnamed(const std::string& folder);
    [[noreturn]] void FailWithErrno() const;
    // Every byte, at the end or from `offset` on, again after a signal.
    void WriteAll(const char* bytes, std::size_t size, std::optional<std::uint64_t> offset);

    std::string target_;
    Name name_;
    Temporary temporary_;
    std::string destination_;  // the target with its links followed
    int fd_ = -1;
    std::string temporaryName_;  // empty while the new file has no name
};

// The whole of `bytes` written as the file at `path` through a ReplacingFile:
// the target is replaced only when every byte is on the disk.
void WriteWholeFile(const std::string& path, const std::string& bytes,
                    ReplacingFile::Name name = ReplacingFile::Name::Chosen);
