#pragma once

#include <QImage>

#include <vector>

// Copies of the window's surface for a recording's encoders, one per frame.
// A frame's copy goes back to the stock when its encoder lets go of it, so a
// recording writes into a few buffers whose pages are already mapped instead
// of allocating a surface each tick; the rows are copied on the worker pool.
class FrameCopies {
public:
    QImage CopyOf(const QImage& shown);

private:
    std::vector<QImage> stock_;
};
