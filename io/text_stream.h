#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>

class WorkerPool;

// A file read in text mode: every CR byte is dropped and a 0x1A byte ends
// the file. The stream holds the whole file in memory from the open on, so
// that a load sees every byte or fails before anything changes; it can also
// read bytes given in memory, so readers are tested without touching the
// disk.
class TextStream {
public:
    // How the file's bytes are read: pread, unless a test makes reads fail.
    using PositionalRead = ssize_t (*)(int fd, void* into, std::size_t count, off_t offset);

    TextStream();
    ~TextStream();
    TextStream(TextStream&&) noexcept;
    TextStream& operator=(TextStream&&) noexcept;

    // Opens the file and reads it whole: the bytes it held at the open, even
    // if it grows meanwhile. Returns false on failure; ErrorText() then gives
    // the reason ("No such file or directory") and ReadFailed() tells whether
    // the file opened but could not be read ("Input/output error", or "The
    // file changed while it was read" for a file that shrank). Only a regular
    // file (or a link to one) of at most maxBytes opens, and the open never
    // waits: a FIFO, a device or a socket fails with "Not a regular file", a
    // larger file with "File too large". Raises std::bad_alloc when the
    // memory for the bytes runs out. A file of many megabytes is read in
    // pieces on the pool.
    bool OpenRead(const std::string& path, WorkerPool& pool, std::uint64_t maxBytes = UINT64_MAX);
    bool ReadFailed() const;
    void ReadWith(PositionalRead read);
    void OpenBytes(std::string bytes);
    bool IsOpen() const;

    // Reads at most `bound` characters into buffer (which holds at least
    // bound + 1): stops after the first LF or when bound characters are
    // delivered; CR bytes are dropped and do not count. The characters are
    // followed by a NUL. Returns the number delivered; 0 only at the end of the
    // file (nothing left, or a 0x1A reached).
    std::size_t ReadLine(char* buffer, std::size_t bound);
    bool AtEnd() const;
    // The bytes being read, CR bytes included, up to the 0x1A that ends
    // them, and where ReadLine stands in them: a reader takes the lines that
    // read plainly (PlainLineBytes) straight from Text(), moves the stream
    // past them and goes on with ReadLine.
    std::string_view Text() const;
    // Every byte of the file as it was read, 0x1A and what follows included:
    // a picture that carries a scene is read from these.
    std::string_view Bytes() const;
    std::size_t Position() const;
    void MoveTo(std::size_t position);

    // Ends reading and frees the bytes.
    void Close();

    std::string ErrorText() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// How many bytes the first line of `bytes` (from Text()) takes when
// ReadLine(buffer, bound) would deliver its characters and its LF exactly as
// they stand: at most bound - 1 characters, none of them a CR, ended by LF or
// CR LF. `text` is then set to the characters. 0 for any other line, which
// only ReadLine reads.
inline std::size_t PlainLineBytes(std::string_view bytes, std::size_t bound, std::string_view& text) {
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
