#include "io/temporary_names.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kPrefix[] = ".orbivane-save-";
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kRandomLetters = 6;

bool IsNameLetter(char c) { return c != '\0' && std::strchr(kLetters, c) != nullptr; }

// Whether the name is a temporary name: the prefix, a decimal process id
// without leading zeros, '-', and the random letters.
bool IsTemporaryName(const char* name) {
    const std::size_t prefix = sizeof kPrefix - 1;
    if (std::strncmp(name, kPrefix, prefix) != 0)
        return false;
    const char* digit = name + prefix;
    if (*digit < '1' || *digit > '9')
        return false;
    long long id = 0;
    for (; *digit >= '0' && *digit <= '9'; ++digit) {
        id = id * 10 + (*digit - '0');
        if (id > INT_MAX)
            return false;
    }
    if (*digit != '-')
        return false;
    const char* letters = digit + 1;
    for (std::size_t i = 0; i < kRandomLetters; ++i)
        if (!IsNameLetter(letters[i]))
            return false;
    return letters[kRandomLetters] == '\0';
}

// A lock on the whole file, of `type`, without waiting.
bool LockWhole(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Removes the name in the folder if it is still the regular file that
// nobody but this process holds: opened without following a link or
// waiting on a FIFO, locked (a save's lock refuses this one), and the name
// checked to be that file still, since a name removed and made again
// between the look and the lock is another save's.
void RemoveIfNobodyHolds(int folderFd, const char* name) {
    const int fd = ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened;
    struct stat named;
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && LockWhole(fd, F_RDLCK) &&
        ::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == opened.st_ino &&
        named.st_dev == opened.st_dev)
        ::unlinkat(folderFd, name, 0);
    // Closing the last descriptor of the description lets go of its lock.
    ::close(fd);
}

}  // namespace

std::string TemporaryNameIn(const std::string& folder) {
    // One engine per thread: the encoders name their frames' files at once.
    thread_local std::mt19937_64 engine{std::random_device{}()};
    std::string name = folder + kPrefix + std::to_string(::getpid()) + "-";
    for (std::size_t i = 0; i < kRandomLetters; ++i)
        name += kLetters[engine() % (sizeof kLetters - 1)];
    return name;
}

bool HoldTemporary(int fd) {
    // A file system without these locks holds nothing: its saves go on
    // unheld, and its clean-ups, unable to lock, remove nothing.
    return LockWhole(fd, F_WRLCK) || (errno != EAGAIN && errno != EACCES);
}

void RemoveLeftoversIn(const std::string& folder) {
    DIR* entries = ::opendir(folder.c_str());
    if (entries == nullptr)
        return;
    const int folderFd = ::dirfd(entries);
    while (const dirent* entry = ::readdir(entries)) {
        // Between the lock and the unlink the name may become a link or a
        // folder: unlinking a link removes only the link, and a folder is
        // refused, so nothing outside the folder is touched.
        if (IsTemporaryName(entry->d_name))
            RemoveIfNobodyHolds(folderFd, entry->d_name);
    }
    ::closedir(entries);
}
