#include "tools/frame_copies.h"

#include "threads/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// Bands of rows, enough for every thread of the pool and few enough that
// each is a long run of memory.
constexpr int kRowsPerBand = 32;

// The stride must match too: CopyOf uses the row length of `shown` for offsets into both images.
bool Fits(const QImage& copy, const QImage& shown) {
    return copy.size() == shown.size() && copy.format() == shown.format() && copy.bytesPerLine() == shown.bytesPerLine();
}

}  // namespace

QImage FrameCopies::CopyOf(const QImage& shown) {
    // A buffer that only the stock holds is no longer read by any encoder.
    auto free = std::find_if(stock_.begin(), stock_.end(),
                             [&shown](const QImage& copy) { return copy.isDetached() && Fits(copy, shown); });
    if (free == stock_.end()) {
        stock_.emplace_back(shown.size(), shown.format());
        free = stock_.end() - 1;
    }
    // The encoder's reads end before it drops its reference.
    std::atomic_thread_fence(std::memory_order_acquire);
    uchar* to = free->bits();
    const uchar* from = shown.constBits();
    const auto rowBytes = static_cast<std::size_t>(shown.bytesPerLine());
    const int height = shown.height();
    WorkerPool::Shared().Run(static_cast<std::size_t>((height + kRowsPerBand - 1) / kRowsPerBand),
                             [&](std::size_t band) {
                                 const int top = static_cast<int>(band) * kRowsPerBand;
                                 const int rows = std::min(kRowsPerBand, height - top);
                                 std::memcpy(to + top * rowBytes, from + top * rowBytes, rows * rowBytes);
                             });
    return *free;
}
