#pragma once

#include <QImage>

#include <cstddef>
#include <functional>
#include <memory>

class WorkerPool;

// Copies of the window's surface for a recording's encoders, one per frame.
// A frame's buffer goes back to the stock when the last of its holders lets
// go of it (under the stock's lock, which hands the buffer from the encoder's
// reads over to the next copy's writes), so a recording writes into a few
// buffers whose pages are already mapped instead of allocating a surface
// each tick; the rows are copied on the worker pool. A buffer that cannot be
// allocated raises Exception "Out of memory".
class FrameCopies {
public:
    using Frame = std::shared_ptr<const QImage>;
    // Allocates a buffer; a null image when there is no memory for it.
    using BufferMaker = std::function<QImage(QSize, QImage::Format)>;

    // The rows are copied on the pool.
    explicit FrameCopies(WorkerPool& pool, BufferMaker makeBuffer = NewImage);

    // Allocates buffers for `count` frames like `shown` now, so that a
    // recording short of memory fails before its first frame.
    void Reserve(const QImage& shown, std::size_t count);
    Frame CopyOf(const QImage& shown);

    static QImage NewImage(QSize size, QImage::Format format);

private:
    struct Stock;
    std::unique_ptr<QImage> NewBuffer(const QImage& shown);

    WorkerPool& pool_;
    const BufferMaker makeBuffer_;
    // Shared with the frames given out, which may outlast this.
    std::shared_ptr<Stock> stock_;
};

// The frames of `frameBytes` each that a recording keeps under way on its
// encoders: as many as fit in `bytes` beside the frame before them and the
// one being copied (one at the least), and at most two for each of the
// `encoderThreads` (enough to ride out an uneven frame).
std::size_t FramesUnderWay(std::size_t frameBytes, std::size_t bytes, int encoderThreads);
