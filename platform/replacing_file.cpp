#include "platform/replacing_file.h"

#include "platform/exceptions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Links are followed at most this deep, as the system follows them.
constexpr int kLinkDepth = 40;
constexpr int kNameAttempts = 100;
constexpr char kOwnDescriptors[] = "/proc/self/fd";

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// The file that a chain of symbolic links leads to, so that saving through a
// link updates the linked file instead of replacing the link; a dangling
// link leads to the file it names, which the save then creates.
std::string FollowLinks(std::string path) {
    for (int depth = 0; depth < kLinkDepth; ++depth) {
        struct stat status;
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        std::string linked(static_cast<std::size_t>(status.st_size) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), linked.data(), linked.size());
        if (length < 0)
            return path;
        linked.resize(static_cast<std::size_t>(length));
        path = (!linked.empty() && linked[0] == '/') ? linked : FolderOf(path) + linked;
    }
    errno = ELOOP;
    return std::string();
}

mode_t ModeFor(const struct stat* existing) {
    if (existing != nullptr)
        return existing->st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A short fixed name in the destination's folder, so that the rename stays
// within one file system and a long target name still fits.
std::string TemporaryNameIn(const std::string& folder) {
    static std::mt19937_64 engine{std::random_device{}()};
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = folder + ".orbivane-save-";
    for (int i = 0; i < 6; ++i)
        name += kLetters[engine() % (sizeof kLetters - 1)];
    return name;
}

// The folder is synced after the rename so that the new name survives a
// crash; a folder that cannot be synced does not undo a completed save.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

ReplacingFile::ReplacingFile(std::string target, Temporary temporary)
    : target_(std::move(target)), temporary_(temporary) {}

ReplacingFile::~ReplacingFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!temporaryName_.empty())
        ::unlink(temporaryName_.c_str());
}

void ReplacingFile::Open() {
    destination_ = FollowLinks(target_);
    if (destination_.empty())
        FailWithErrno();
    struct stat status;
    const bool exists = ::stat(destination_.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode))
        Fail(std::strerror(EISDIR));
    // A FIFO or a device would be replaced by a regular file, or written into.
    if (exists && !S_ISREG(status.st_mode))
        Fail("Not a regular file");

    const std::string folder = FolderOf(destination_);
    if (temporary_ == Temporary::Unnamed)
        OpenUnnamed(folder);
    if (fd_ < 0)
        OpenNamed(folder);
    // The new file takes the mode of the old one, which umask must not narrow.
    if (::fchmod(fd_, ModeFor(exists ? &status : nullptr)) != 0)
        FailWithErrno();
}

void ReplacingFile::OpenUnnamed(const std::string& folder) {
    // The unnamed file is named through /proc; without it the named
    // temporary file serves.
    if (::access(kOwnDescriptors, X_OK) != 0)
        return;
    fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd_ >= 0)
        return;
    // File systems and kernels without unnamed files answer with one of
    // these; the named temporary file serves there.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        FailWithErrno();
}

void ReplacingFile::OpenNamed(const std::string& folder) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = TemporaryNameIn(folder);
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            temporaryName_ = name;
            return;
        }
        if (errno != EEXIST)
            FailWithErrno();
    }
    FailWithErrno();
}

void ReplacingFile::LinkUnnamed(const std::string& folder) {
    const std::string self = std::string(kOwnDescriptors) + "/" + std::to_string(fd_);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = TemporaryNameIn(folder);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporaryName_ = name;
            return;
        }
        if (errno != EEXIST)
            FailWithErrno();
    }
    FailWithErrno();
}

void ReplacingFile::Write(const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd_, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            FailWithErrno();
        if (written == 0)
            Fail(std::strerror(EIO));
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

void ReplacingFile::Commit() {
    if (::fsync(fd_) != 0)
        FailWithErrno();
    const std::string folder = FolderOf(destination_);
    if (temporaryName_.empty())
        LinkUnnamed(folder);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0)
        FailWithErrno();
    if (::rename(temporaryName_.c_str(), destination_.c_str()) != 0)
        FailWithErrno();
    temporaryName_.clear();
    SyncFolder(folder);
}

void ReplacingFile::Fail(const std::string& reason) const {
    throw Exception("Cannot create file \"" + target_ + "\". " + reason);
}

void ReplacingFile::FailWithErrno() const { Fail(std::strerror(errno)); }
