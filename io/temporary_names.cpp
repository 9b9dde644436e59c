#include "io/temporary_names.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kPrefix[] = ".orbivane-save-";
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kRandomLetters = 6;

bool IsNameLetter(char c) { return c != '\0' && std::strchr(kLetters, c) != nullptr; }

// The process id in a temporary name, or 0 when the name is not one: the
// prefix, a decimal id without leading zeros, '-', and the random letters.
pid_t ProcessOf(const char* name) {
    const std::size_t prefix = sizeof kPrefix - 1;
    if (std::strncmp(name, kPrefix, prefix) != 0)
        return 0;
    const char* digit = name + prefix;
    if (*digit < '1' || *digit > '9')
        return 0;
    long long id = 0;
    for (; *digit >= '0' && *digit <= '9'; ++digit) {
        id = id * 10 + (*digit - '0');
        if (id > INT_MAX)
            return 0;
    }
    if (*digit != '-')
        return 0;
    const char* letters = digit + 1;
    for (std::size_t i = 0; i < kRandomLetters; ++i)
        if (!IsNameLetter(letters[i]))
            return 0;
    return letters[kRandomLetters] == '\0' ? static_cast<pid_t>(id) : 0;
}

// A process that this one may not signal still runs.
bool Runs(pid_t process) { return ::kill(process, 0) == 0 || errno == EPERM; }

}  // namespace

std::string TemporaryNameIn(const std::string& folder) {
    // One engine per thread: the encoders name their frames' files at once.
    thread_local std::mt19937_64 engine{std::random_device{}()};
    std::string name = folder + kPrefix + std::to_string(::getpid()) + "-";
    for (std::size_t i = 0; i < kRandomLetters; ++i)
        name += kLetters[engine() % (sizeof kLetters - 1)];
    return name;
}

void RemoveLeftoversIn(const std::string& folder) {
    DIR* entries = ::opendir(folder.c_str());
    if (entries == nullptr)
        return;
    const int folderFd = ::dirfd(entries);
    while (const dirent* entry = ::readdir(entries)) {
        const pid_t process = ProcessOf(entry->d_name);
        if (process == 0 || Runs(process))
            continue;
        struct stat status;
        // Between this look and the unlink the name may become a link or a
        // folder: unlinking a link removes only the link, and a folder is
        // refused, so nothing outside the folder is touched.
        if (::fstatat(folderFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode))
            ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(entries);
}
