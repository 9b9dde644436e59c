#include "threads/address_space.h"

#include <fstream>
#include <limits>

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The address space the process has mapped now, from /proc/self/statm.
std::size_t MappedBytes() {
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// What a new thread maps: its stack and guard, and the heap that glibc's
// malloc reserves for a thread's arena (HEAP_MAX_SIZE, twice the largest
// mmap threshold: 64 MiB on a 64-bit system).
std::size_t BytesAThreadMaps() {
    std::size_t stack = 8u << 20;
    std::size_t guard = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    pthread_attr_t defaults;
    if (pthread_getattr_default_np(&defaults) == 0) {
        pthread_attr_getstacksize(&defaults, &stack);
        pthread_attr_getguardsize(&defaults, &guard);
        pthread_attr_destroy(&defaults);
    }
    const std::size_t arena = 2 * 4 * 1024 * 1024 * sizeof(long);
    return stack + guard + arena;
}

}  // namespace

std::size_t ThreadsTheAddressSpaceHolds() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<std::size_t>::max();
    const std::size_t mapped = MappedBytes();
    const std::size_t left = limit.rlim_cur > mapped ? static_cast<std::size_t>(limit.rlim_cur) - mapped : 0;
    return left / 2 / BytesAThreadMaps();
}
