/*
 * Copies a shown image into a reused buffer and hands it out as a shared, read-only frame. CopyOf
 * takes a fitting free buffer or makes one, fills it in bands on the pool, and gives the frame a
 * deleter that puts the buffer back on the free list. The list is guarded by the stock's mutex, as
 * the last holder may let go on another thread.
 */
#include "export/frame_copies.h"

#include "text/exceptions.h"
#include "threads/worker_pool.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Bands of rows, enough for every thread of the pool and few enough that
// each is a long run of memory.
constexpr int kRowsPerBand = 32;

// The row length must match as well, because whole rows are copied with their padding.
bool Fits(const QImage& copy, const QImage& shown) {
    return copy.size() == shown.size() && copy.format() == shown.format() && copy.bytesPerLine() == shown.bytesPerLine();
}

}  // namespace

struct FrameCopies::Stock {
    // Takes a free buffer that fits `shown`; null when there is none.
    std::unique_ptr<QImage> TakeFree(const QImage& shown) {
        std::lock_guard<std::mutex> lock(mutex);
        const auto fitting = std::find_if(free.begin(), free.end(),
                                          [&shown](const std::unique_ptr<QImage>& buffer) { return Fits(*buffer, shown); });
        if (fitting == free.end())
            return nullptr;
        std::unique_ptr<QImage> buffer = std::move(*fitting);
        free.erase(fitting);
        return buffer;
    }

    // Room in the free list for every buffer made, so that giving one back
    // (in a frame's deleter, which must not throw) never allocates.
    void CountMade(std::size_t more) {
        std::lock_guard<std::mutex> lock(mutex);
        // Counts the buffers given out as well as the free ones, so the free list can never
        // outgrow its reserved room.
        made += more;
        free.reserve(made);
    }

    std::mutex mutex;
    std::vector<std::unique_ptr<QImage>> free;
    std::size_t made = 0;
};

FrameCopies::FrameCopies(WorkerPool& pool, BufferMaker makeBuffer)
    : pool_(pool), makeBuffer_(std::move(makeBuffer)), stock_(std::make_shared<Stock>()) {}

QImage FrameCopies::NewImage(QSize size, QImage::Format format) { return QImage(size, format); }

std::unique_ptr<QImage> FrameCopies::NewBuffer(const QImage& shown) {
    auto buffer = std::make_unique<QImage>(makeBuffer_(shown.size(), shown.format()));
    // QImage is left null when its pixels cannot be allocated.
    if (buffer->isNull() || !Fits(*buffer, shown))
        throw Exception("Out of memory");
    return buffer;
}

void FrameCopies::Reserve(const QImage& shown, std::size_t count) {
    // All buffers are made before the stock is touched; if one fails, those already made are freed
    // and the stock stays as it was.
    std::vector<std::unique_ptr<QImage>> buffers;
    for (std::size_t i = 0; i < count; ++i)
        buffers.push_back(NewBuffer(shown));
    stock_->CountMade(buffers.size());
    std::lock_guard<std::mutex> lock(stock_->mutex);
    for (std::unique_ptr<QImage>& buffer : buffers)
        stock_->free.push_back(std::move(buffer));
}

FrameCopies::Frame FrameCopies::CopyOf(const QImage& shown) {
    std::unique_ptr<QImage> buffer = stock_->TakeFree(shown);
    if (!buffer) {
        buffer = NewBuffer(shown);
        stock_->CountMade(1);
    }
    // Called once, before the bands start, since bits() may detach the image; the bands then share
    // a plain pointer.
    uchar* to = buffer->bits();
    const uchar* from = shown.constBits();
    const auto rowBytes = static_cast<std::size_t>(shown.bytesPerLine());
    const int height = shown.height();
    // Rounds up: 100 rows make 4 bands, the last with 4 rows. The bands use local variables by
    // reference, so Run must not return before all are done.
    pool_.Run(static_cast<std::size_t>((height + kRowsPerBand - 1) / kRowsPerBand),
                             [&](std::size_t band) {
                                 const int top = static_cast<int>(band) * kRowsPerBand;
                                 const int rows = std::min(kRowsPerBand, height - top);
                                 std::memcpy(to + top * rowBytes, from + top * rowBytes, rows * rowBytes);
                             });
    // The deleter holds the stock itself, so a frame that outlives this object can still give its
    // buffer back. If the shared pointer cannot allocate its own bookkeeping, it calls the
    // deleter, and the released buffer is not lost.
    return Frame(buffer.release(), [stock = stock_](const QImage* done) {
        std::lock_guard<std::mutex> lock(stock->mutex);
        stock->free.emplace_back(const_cast<QImage*>(done));
    });
}

std::size_t FramesUnderWay(std::size_t frameBytes, std::size_t bytes, int encoderThreads) {
    const std::size_t fitting = bytes / std::max<std::size_t>(1, frameBytes);
    // Taking off at most `fitting` keeps the unsigned difference from wrapping. With 10 fitting
    // and 2 threads, 8 is capped to 4; with 1 fitting, 0 is raised to 1.
    return std::clamp<std::size_t>(fitting - std::min<std::size_t>(fitting, 2), 1,
                                   2 * static_cast<std::size_t>(std::max(1, encoderThreads)));
}
