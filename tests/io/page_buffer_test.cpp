#include "io/page_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Bytes written in steps across several huge pages stay where they were
// written while the buffer grows and moves.
TEST(PageBufferTest, KeepsItsBytesAsItGrows) {
    PageBuffer buffer;
    std::string expected;
    for (int step = 0; step < 40; ++step) {
        const std::string bytes(std::size_t{1} << (step % 20), static_cast<char>('a' + step % 26));
        std::memcpy(buffer.MakeRoom(bytes.size()), bytes.data(), bytes.size());
        buffer.Grow(bytes.size());
        expected += bytes;
        ASSERT_EQ(buffer.Size(), expected.size());
        ASSERT_GE(buffer.Room(), 0u);
    }
    EXPECT_EQ(std::string(buffer.Data(), buffer.Size()), expected);
    buffer.Release();
    EXPECT_EQ(buffer.Size(), 0u);
    EXPECT_EQ(buffer.Data(), nullptr);
}

}  // namespace
