#pragma once

#include <cstddef>

// A growable byte buffer in memory mapped for it alone, which the system may
// back with huge pages: a file of many megabytes read into it costs a few
// page faults instead of thousands, and its bytes are not zero-filled
// before they are read into. Raises std::bad_alloc when no memory is left.
class PageBuffer {
public:
    PageBuffer() = default;
    ~PageBuffer();
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;

    const char* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    // Room for at least `count` more bytes after the last, where the caller
    // writes before it calls Grow.
    char* MakeRoom(std::size_t count);
    std::size_t Room() const { return capacity_ - size_; }
    void Grow(std::size_t count) { size_ += count; }
    // Frees the memory; the buffer is empty again.
    void Release();

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};
