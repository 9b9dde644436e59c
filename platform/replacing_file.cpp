#include "platform/replacing_file.h"

#include "platform/exceptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a symbolic link leads to, so that saving through a link updates
// the linked file instead of replacing the link.
std::string FollowLink(const std::string& path) {
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

mode_t ModeFor(const std::string& path) {
    struct stat status;
    if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        return status.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)), destination_(FollowLink(target_)) {}

ReplacingFile::~ReplacingFile() {
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

void ReplacingFile::Create() {
    // A short fixed name in the destination's folder, so that the rename stays
    // within one file system and a long target name still fits.
    const std::string pattern = FolderOf(destination_) + ".orbivane-save-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        Fail(std::strerror(errno));
    temporary_ = name.data();
    // mkstemp makes the file private.
    const int chmodResult = ::fchmod(fd, ModeFor(destination_));
    const int chmodError = errno;
    ::close(fd);
    if (chmodResult != 0)
        Fail(std::strerror(chmodError));
}

void ReplacingFile::Append(const char* bytes, std::size_t size) {
    const int fd = ::open(temporary_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        Fail(std::strerror(errno));
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const int writeError = written < 0 ? errno : EIO;
            ::close(fd);
            Fail(std::strerror(writeError));
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    if (::close(fd) != 0)
        Fail(std::strerror(errno));
}

void ReplacingFile::Commit() {
    const int fd = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        Fail(std::strerror(errno));
    const int syncResult = ::fsync(fd);
    const int syncError = errno;
    ::close(fd);
    if (syncResult != 0)
        Fail(std::strerror(syncError));
    if (::rename(temporary_.c_str(), destination_.c_str()) != 0)
        Fail(std::strerror(errno));
    temporary_.clear();
}

void ReplacingFile::Fail(const std::string& reason) const {
    throw Exception("Cannot create file \"" + target_ + "\". " + reason);
}
