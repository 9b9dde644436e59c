#pragma once

#include <cstddef>

// How many more threads the process's address-space limit (ulimit -v) has
// room for, leaving half of what is left to the work; no bound without a
// limit. Each thread takes its stack and, once it allocates, a heap of its
// own from the C library, which reserves far more than the stack: under a
// limit that the pool's threads would fill, the first large allocation of
// the work (a load, a frame) would fail where one thread would have had
// room for it.
std::size_t ThreadsTheAddressSpaceHolds();
