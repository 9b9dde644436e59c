/*
 * Checks how FrameCopies hands out copies of images in buffers it uses again, and how
 * FramesUnderWay limits the number of frames in progress. A Frame is a handle that keeps its
 * buffer from reuse until it is let go, so the tests steer reuse by holding, resetting or dropping
 * handles and then compare buffer addresses and pixels. Allocation failure is brought about by a
 * buffer maker that returns null images after a set count. FramesUnderWay is plain arithmetic and
 * is tested from a table of sizes and thread counts.
 */
#include "threads/worker_pool.h"
#include "export/frame_copies.h"

#include "text/exceptions.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <thread>
#include <vector>

namespace {

QImage Filled(QRgb colour, int width = 64, int height = 100) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(FrameCopies, AFrameHeldIsNeverWrittenOverAndALetGoBufferIsReused) {
    FrameCopies copies(WorkerPool::Shared());
    FrameCopies::Frame first = copies.CopyOf(Filled(0xff0000ff));
    FrameCopies::Frame second = copies.CopyOf(Filled(0xff00ff00));
    EXPECT_NE(first->constBits(), second->constBits());
    EXPECT_EQ(*first, Filled(0xff0000ff));
    EXPECT_EQ(*second, Filled(0xff00ff00));
    // An encoder on another thread lets go of the first frame.
    const uchar* firstBuffer = first->constBits();
    // The handle is moved into the thread so that this one no longer holds the buffer. The join
    // makes sure it has been let go before the next copy is asked for; otherwise the third frame
    // might get a buffer of its own.
    std::thread([held = std::move(first)]() mutable { held.reset(); }).join();
    FrameCopies::Frame third = copies.CopyOf(Filled(0xffff0000));
    EXPECT_EQ(third->constBits(), firstBuffer);
    EXPECT_EQ(*third, Filled(0xffff0000));
    EXPECT_EQ(*second, Filled(0xff00ff00));
}

TEST(FrameCopies, AFrameOfAnotherSizeGetsABufferOfItsOwn) {
    FrameCopies copies(WorkerPool::Shared());
    // The handle is a temporary, so this buffer is already let go when the larger copy is made.
    // Only its address is used afterwards, never its pixels.
    const uchar* small = copies.CopyOf(Filled(0xff123456, 10, 10))->constBits();
    FrameCopies::Frame large = copies.CopyOf(Filled(0xff654321, 300, 200));
    EXPECT_NE(large->constBits(), small);
    EXPECT_EQ(*large, Filled(0xff654321, 300, 200));
}

TEST(FrameCopies, FramesOutliveTheirStock) {
    // Declared outside the block so that it is still held after the stock is destroyed. The pixels
    // read at the end must therefore be kept alive by the frame itself.
    FrameCopies::Frame kept;
    {
        FrameCopies copies(WorkerPool::Shared());
        kept = copies.CopyOf(Filled(0xff0a0b0c));
    }
    EXPECT_EQ(*kept, Filled(0xff0a0b0c));
}

// A buffer maker that runs out after `buffers` buffers.
FrameCopies::BufferMaker RunningOutAfter(int buffers) {
    // The count lives in the closure and falls with each call: for 2, the calls see 2, 1 and 0,
    // giving two buffers and then a null image, which is also what QImage yields when its
    // allocation fails.
    return [buffers](QSize size, QImage::Format format) mutable {
        return buffers-- > 0 ? QImage(size, format) : QImage();
    };
}

void ExpectOutOfMemory(const std::function<void()>& action) {
    try {
        action();
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        // Exceptions of other types are not caught here and reach gtest, which reports them as
        // failures.
        EXPECT_EQ(error.Message(), "Out of memory");
    }
}

TEST(FrameCopies, ABufferThatCannotBeAllocatedIsOutOfMemory) {
    const QImage shown = Filled(0xff000000);
    {
        FrameCopies copies(WorkerPool::Shared(), RunningOutAfter(2));
        FrameCopies::Frame first = copies.CopyOf(shown);
        FrameCopies::Frame second = copies.CopyOf(shown);
        ExpectOutOfMemory([&] { copies.CopyOf(shown); });
        // A buffer let go is still there to be used.
        second.reset();
        // The maker's two buffers are spent and the first is still held, so this copy can succeed
        // only in the buffer the second frame let go.
        EXPECT_EQ(*copies.CopyOf(Filled(0xff112233)), Filled(0xff112233));
    }
    {
        FrameCopies copies(WorkerPool::Shared(), RunningOutAfter(3));
        // The fourth buffer is the one refused, and the error must come from Reserve itself,
        // before any frame is copied.
        ExpectOutOfMemory([&] { copies.Reserve(shown, 4); });
    }
    {
        // Reserved buffers are used before any other is made.
        FrameCopies copies(WorkerPool::Shared(), RunningOutAfter(3));
        copies.Reserve(shown, 3);
        std::vector<FrameCopies::Frame> frames;
        for (int i = 0; i < 3; ++i)
            frames.push_back(copies.CopyOf(shown));
        // Reserve has used up the maker, so the three copies above had to come from the reserved
        // buffers. The vector still holds them all, which leaves none for a fourth.
        ExpectOutOfMemory([&] { copies.CopyOf(shown); });
    }
    // The window's surface that could not be allocated is a null image.
    ExpectOutOfMemory([] { FrameCopies(WorkerPool::Shared()).CopyOf(QImage()); });
}

struct UnderWayRow {
    const char* name;
    int width;
    int height;
    int encoderThreads;
    std::size_t expected;
};

// Lets gtest print a row by its name rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const UnderWayRow& row) { return out << row.name; }

class FramesUnderWayTest : public testing::TestWithParam<UnderWayRow> {};

TEST_P(FramesUnderWayTest, AreBoundedByTheBytesAndTheThreads) {
    const UnderWayRow& row = GetParam();
    constexpr std::size_t kBytes = std::size_t(256) << 20;
    const std::size_t frameBytes = std::size_t(4) * row.width * row.height;
    // Small frames are bounded by two per encoder thread: 5 threads give 10. Large ones are
    // bounded by the frames that fit, less two: 4000 x 4000 is 64,000,000 bytes, 4 fit, 2 remain.
    // The result does not drop below 1, even when a single frame exceeds the limit, and a frame of
    // 0 bytes falls back to the thread bound.
    EXPECT_EQ(FramesUnderWay(frameBytes, kBytes, row.encoderThreads), row.expected);
}

// 2000 x 2000 is 16,000,000 bytes: 16 frames fit in 256 MiB, 14 of them
// under way beside the frame before and the copy.
INSTANTIATE_TEST_SUITE_P(Sizes, FramesUnderWayTest,
                         testing::Values(UnderWayRow{"smallOnFiveEncoders", 240, 160, 5, 10},
                                         UnderWayRow{"smallOnOneEncoder", 240, 160, 1, 2},
                                         UnderWayRow{"twoThousandSquare", 2000, 2000, 15, 14},
                                         UnderWayRow{"fourThousandSquare", 4000, 4000, 15, 2},
                                         UnderWayRow{"aThirdOfTheBytes", 4096, 5461, 15, 1},
                                         UnderWayRow{"largerThanAllTheBytes", 9000, 9000, 15, 1},
                                         UnderWayRow{"nothingAtAll", 0, 0, 5, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
