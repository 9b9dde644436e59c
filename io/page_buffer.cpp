/*
 * Keeps bytes in one anonymous mapping that grows in 2 MiB steps and may move, so a pointer from
 * before MakeRoom can be stale.
 */
#include "io/page_buffer.h"

#include <algorithm>
#include <new>
#include <sys/mman.h>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundUpToHugePages(std::size_t count) {
    return (count + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

PageBuffer::~PageBuffer() {
    Release();
}

char* PageBuffer::MakeRoom(std::size_t count) {
    if (count <= capacity_ - size_)
        return data_ + size_;
    // Doubling keeps remaps few: 3 MiB held of 4 and 2 more asked gives max(5, 8) = 8 MiB.
    const std::size_t capacity = RoundUpToHugePages(std::max(size_ + count, capacity_ * 2));
    void* memory = data_ == nullptr
                       ? ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                       : ::mremap(data_, capacity_, capacity, MREMAP_MAYMOVE);
    // A failed mremap leaves the old mapping and the fields as they were.
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    // Only a hint: without huge pages the buffer works all the same.
    ::madvise(memory, capacity, MADV_HUGEPAGE);
    data_ = static_cast<char*>(memory);
    capacity_ = capacity;
    return data_ + size_;
}

void PageBuffer::Release() {
    if (data_ != nullptr)
        ::munmap(data_, capacity_);
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
}
