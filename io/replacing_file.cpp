#include "io/replacing_file.h"

#include "text/exceptions.h"
#include "io/temporary_names.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Links are followed at most this deep, as the system follows them.
constexpr int kLinkDepth = 40;
constexpr int kNameAttempts = 100;
constexpr char kOwnDescriptors[] = "/proc/self/fd";
constexpr char kIsALink[] = "It is a symbolic link";
// A new file gets what the umask (or the folder's default ACL) leaves of
// this, applied by the kernel; a replacing file starts private and takes the
// old file's mode once it is ours.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kReplacingFileMode = 0600;

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// A name ending in '/' names a folder, which no file can be created as.
bool NamesAFolder(const std::string& path) { return !path.empty() && path.back() == '/'; }

// The kernel's rule for links in shared folders such as /tmp, applied here
// because the links are followed here: a link in a sticky folder that
// everyone may write is followed only when it belongs to this process's user
// or to the folder's owner, so that another user cannot plant one there.
bool PlantedInASharedFolder(const std::string& link, const struct stat& linkStatus) {
    struct stat folder;
    if (::stat(FolderOf(link).c_str(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return shared && linkStatus.st_uid != ::geteuid() && linkStatus.st_uid != folder.st_uid;
}

// The replaced file's owner and group, where the system lets this process
// give them: root gives both, an owner only a group it belongs to.
bool GiveOwnerOf(int fd, const struct stat& replaced) {
    return ::fchown(fd, replaced.st_uid, replaced.st_gid) == 0 ||
           ::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid) == 0;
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

ReplacingFile::ReplacingFile(std::string target, Name name, Temporary temporary)
    : target_(std::move(target)), name_(name), temporary_(temporary) {}

ReplacingFile::~ReplacingFile() {
    // The name goes while the lock is held: another save's clean-up never
    // meets it unheld.
    if (!temporaryName_.empty())
        ::unlink(temporaryName_.c_str());
    if (fd_ >= 0)
        ::close(fd_);
}

void ReplacingFile::Open() {
    if (NamesAFolder(target_))
        RefuseFolderName();
    // A made-up name is never followed: the link found there is refused
    // below, and the rename replaces whatever name is there then.
    destination_ = name_ == Name::Chosen ? FollowLinks() : target_;
    struct stat status;
    const bool exists = ::lstat(destination_.c_str(), &status) == 0;
    if (exists && S_ISLNK(status.st_mode))
        Fail(kIsALink);
    if (exists && S_ISDIR(status.st_mode))
        Fail(std::strerror(EISDIR));
    // A FIFO or a device would be replaced by a regular file, or written into.
    if (exists && !S_ISREG(status.st_mode))
        Fail("Not a regular file");

    const std::string folder = FolderOf(destination_);
    if (name_ == Name::Chosen)
        RemoveLeftoversIn(folder);
    const mode_t mode = exists ? kReplacingFileMode : kNewFileMode;
    if (temporary_ == Temporary::Unnamed)
        OpenUnnamed(folder, mode);
    if (fd_ < 0)
        OpenNamed(folder, mode);
    if (!exists)
        return;
    // The owner first: a change of owner clears the set-id bits that the
    // mode then gives back.
    GiveOwnerOf(fd_, status);
    if (::fchmod(fd_, status.st_mode & 07777) != 0)
        FailWithErrno();
}

// The file that a chain of symbolic links leads to, so that saving through a
// link updates the linked file instead of replacing the link; a dangling
// link leads to the file it names, which the save then creates.
std::string ReplacingFile::FollowLinks() const {
    std::string path = target_;
    for (int depth = 0; depth < kLinkDepth; ++depth) {
        struct stat status;
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        if (PlantedInASharedFolder(path, status))
            Fail(kIsALink);
        std::string linked(static_cast<std::size_t>(status.st_size) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), linked.data(), linked.size());
        if (length < 0)
            return path;
        linked.resize(static_cast<std::size_t>(length));
        path = (!linked.empty() && linked[0] == '/') ? linked : FolderOf(path) + linked;
    }
    errno = ELOOP;
    FailWithErrno();
}

// As the system answers a file created under such a name: "Is a directory",
// unless the folder it would be in cannot be reached.
void ReplacingFile::RefuseFolderName() const {
    std::string name = target_;
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    struct stat folder;
    if (::stat(FolderOf(name).c_str(), &folder) != 0)
        FailWithErrno();
    Fail(std::strerror(EISDIR));
}

void ReplacingFile::OpenUnnamed(const std::string& folder, mode_t mode) {
    // The unnamed file is named through /proc; without it the named
    // temporary file serves.
    if (::access(kOwnDescriptors, X_OK) != 0)
        return;
    fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    // Held before it has a name; nobody else can see it to hold it first.
    if (fd_ >= 0 && HoldTemporary(fd_))
        return;
    if (fd_ >= 0)
        FailWithErrno();
    // File systems and kernels without unnamed files answer with one of
    // these; the named temporary file serves there.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        FailWithErrno();
}

// O_EXCL creates the name afresh and follows no link found there: a name
// taken, by a link or anything else, is given up for another. Until the
// lock is taken another save's clean-up may take the new file for a
// leftover (and hold it, or remove it): then that name is given up too.
void ReplacingFile::OpenNamed(const std::string& folder, mode_t mode) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = TemporaryNameIn(folder);
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ < 0 && errno != EEXIST)
            FailWithErrno();
        if (fd_ < 0)
            continue;
        struct stat opened;
        struct stat named;
        if (HoldTemporary(fd_) && ::fstat(fd_, &opened) == 0 && ::lstat(name.c_str(), &named) == 0 &&
            opened.st_ino == named.st_ino && opened.st_dev == named.st_dev) {
            temporaryName_ = name;
            return;
        }
        ::close(fd_);
        fd_ = -1;
        errno = EEXIST;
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

void ReplacingFile::Write(const char* bytes, std::size_t size) { WriteAll(bytes, size, std::nullopt); }

void ReplacingFile::WriteAt(std::uint64_t offset, const char* bytes, std::size_t size) {
    WriteAll(bytes, size, offset);
}

void ReplacingFile::WriteAll(const char* bytes, std::size_t size, std::optional<std::uint64_t> offset) {
    while (size > 0) {
        const ssize_t written = offset ? ::pwrite(fd_, bytes, size, static_cast<off_t>(*offset))
                                       : ::write(fd_, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            FailWithErrno();
        if (written == 0)
            Fail(std::strerror(EIO));
        bytes += written;
        size -= static_cast<std::size_t>(written);
        if (offset)
            *offset += static_cast<std::uint64_t>(written);
    }
}

void ReplacingFile::Commit() {
    if (::fsync(fd_) != 0)
        FailWithErrno();
    const std::string folder = FolderOf(destination_);
    if (temporaryName_.empty())
        LinkUnnamed(folder);
    // Renamed while the lock is held, so that the temporary name never
    // stands unheld; every byte is on disk by now, whatever the close says.
    if (::rename(temporaryName_.c_str(), destination_.c_str()) != 0)
        FailWithErrno();
    temporaryName_.clear();
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0)
        FailWithErrno();
    SyncFolder(folder);
}

void ReplacingFile::Fail(const std::string& reason) const {
    throw Exception("Cannot create file \"" + target_ + "\". " + reason);
}

void ReplacingFile::FailWithErrno() const { Fail(std::strerror(errno)); }

void WriteWholeFile(const std::string& path, const std::string& bytes, ReplacingFile::Name name) {
    ReplacingFile file(path, name);
    file.Open();
    file.Write(bytes.data(), bytes.size());
    file.Commit();
}
