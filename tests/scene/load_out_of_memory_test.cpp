// A load that runs out of memory while it reads: the scene before the load
// stays whole, every field of it, and the load says why. The memory runs out
// for real, in a child process under an address-space limit a little above
// what it holds already; the reading there uses no pool thread (the fast
// path is off), so the child needs none of the parent's threads.

#include "threads/worker_pool.h"
#include "scene/scene.h"
#include "scene/scene_loading.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <new>
#include <string>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The process's address space now, in bytes.
rlim_t AddressSpace() {
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0;
    statm >> pages;
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

std::string SmallScene() {
    return "KIRO C++v.1\r\nglobal\r\n255\r\nglobal\r\n3\r\nglobal\r\n2\r\n"
           "circle:\r\n10\r\n20\r\n30\r\n65280\r\n-1\r\n01\r\n"
           "circle:\r\n11\r\n21\r\n31\r\n255\r\n0\r\n"
           "circle:\r\n12\r\n22\r\n32\r\n16711680\r\n-1\r\n10\r\n";
}

// Two million records, which take far more memory as circles than the limit
// leaves.
std::string HugeScene() {
    std::string bytes = "KIRO C++v.1\r\nglobal\r\n65535\r\nglobal\r\n1\r\nglobal\r\n4\r\n";
    const std::string record = "circle:\r\n5\r\n6\r\n7\r\n8\r\n0\r\n0123\r\n";
    bytes.reserve(bytes.size() + 2000000 * record.size());
    for (int i = 0; i < 2000000; ++i)
        bytes += record;
    return bytes;
}

// What the child reports through its exit status.
enum ChildOutcome { kKeptTheScene = 0, kNoError = 1, kOtherError = 2, kSceneChanged = 3, kNoLimit = 4 };

TEST(LoadOutOfMemory, KeepsTheSceneBeforeTheLoadWhole) {
    if (kSanitized)
        GTEST_SKIP() << "no address-space limit under a sanitizer";
    const std::string small = SmallScene();
    const std::string huge = HugeScene();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Scene scene = StartingScene();
        TextStream file;
        file.OpenBytes(small);
        LoadOpenScene(scene, file, "", WorkerPool::Shared(), kWithoutFastPath);
        const Scene before = scene;
        const rlim_t room = AddressSpace() + (rlim_t(96) << 20);
        const rlimit limit{room, room};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(kNoLimit);
        ChildOutcome outcome = kNoError;
        try {
            file.OpenBytes(huge);
            LoadOpenScene(scene, file, "", WorkerPool::Shared(), kWithoutFastPath);
        } catch (const std::bad_alloc&) {
            outcome = scene == before ? kKeptTheScene : kSceneChanged;
        } catch (...) {
            outcome = kOtherError;
        }
        _exit(outcome);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), kKeptTheScene);
}

}  // namespace
