#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class ReplacingFile;

// A buffered file in text mode: reading drops every CR byte and ends the file
// at a 0x1A byte; writing turns each LF into CR LF. A stream can also read
// bytes held in memory, so readers are tested without touching the disk, and
// it writes into a file that replaces its target on commit.
class TextStream {
public:
    TextStream();
    ~TextStream();
    TextStream(TextStream&&) noexcept;
    TextStream& operator=(TextStream&&) noexcept;

    // OpenRead returns false on failure; ErrorText() then gives the reason
    // ("No such file or directory"). Only a regular file (or a link to one)
    // of at most maxBytes opens, and the open never waits: a FIFO, a device
    // or a socket fails with "Not a regular file", a larger file with "File
    // too large". At most maxBytes are read, even from a file that grows.
    bool OpenRead(const std::string& path, std::uint64_t maxBytes = UINT64_MAX);
    void OpenBytes(std::string bytes);
    // Writes go into file (opened, not yet committed), which raises its own
    // errors; the stream does not commit it.
    void OpenWrite(ReplacingFile& file);
    bool IsOpen() const;

    // Reads at most `bound` characters into buffer (which holds at least
    // bound + 1): stops after the first LF or when bound characters are
    // delivered; CR bytes are dropped and do not count. The characters are
    // followed by a NUL. Returns the number delivered; 0 only at the end of the
    // file (nothing left, or a 0x1A reached).
    std::size_t ReadLine(char* buffer, std::size_t bound);
    bool AtEnd() const;

    // Writes text, each LF as CR LF; a write error raises the file's error.
    // Only a stream open for writing takes text.
    void Write(std::string_view text);
    // Ends reading, or flushes what is written into the file (raising its
    // error). Destroying a stream open for writing drops what it still holds:
    // the file it writes into is discarded unless committed.
    void Close();

    std::string ErrorText() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
