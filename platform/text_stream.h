#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
    // The rest of the file as it stands on disk, CR bytes included, up to
    // the 0x1A that ends it: a reader takes the lines that read plainly
    // (PlainLineLength) straight from it, then Skip()s them and goes on with
    // ReadLine. The whole rest is read into memory on the first call.
    std::string_view Unread();
    // Moves past `count` bytes of Unread() as if ReadLine had read them.
    void Skip(std::size_t count);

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

// How many bytes the first line of `bytes` (from Unread()) takes when
// ReadLine(buffer, bound) would deliver its characters and its LF exactly as
// they stand: at most bound - 1 characters, none of them a CR, ended by LF or
// CR LF. `text` is then set to the characters. 0 for any other line, which
// only ReadLine reads.
inline std::size_t PlainLineLength(std::string_view bytes, std::size_t bound, std::string_view& text) {
    // bound - 1 characters, a CR and the LF
    const std::size_t window = std::min(bytes.size(), bound + 1);
    const void* lineFeed = std::memchr(bytes.data(), '\n', window);
    if (lineFeed == nullptr)
        return 0;
    const std::size_t taken = static_cast<std::size_t>(static_cast<const char*>(lineFeed) - bytes.data()) + 1;
    std::size_t length = taken - 1;
    if (length > 0 && bytes[length - 1] == '\r')
        --length;
    if (length >= bound || std::memchr(bytes.data(), '\r', length) != nullptr)
        return 0;
    text = bytes.substr(0, length);
    return taken;
}
