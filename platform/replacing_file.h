#pragma once

#include <cstddef>
#include <string>

// A file written beside its target under a temporary name and renamed over
// the target only once every byte is on disk, so a failed write leaves an
// existing file exactly as it was. A symbolic link as the target is followed:
// the file it points to is the one replaced. Every failure raises
// "Cannot create file "NAME". REASON" with the system's reason.
class ReplacingFile {
public:
    explicit ReplacingFile(std::string target);
    // Removes the temporary file unless committed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file, with the mode of the file it replaces (or
    // the one a new file would get).
    void Create();
    // Where writers open the temporary file (for text-mode streams).
    const std::string& TemporaryPath() const { return temporary_; }
    // Writes bytes at the end of the temporary file.
    void Append(const char* bytes, std::size_t size);
    // Flushes to disk and renames the temporary file over the target.
    void Commit();

    [[noreturn]] void Fail(const std::string& reason) const;

private:
    std::string target_;
    std::string destination_;
    std::string temporary_;
};
