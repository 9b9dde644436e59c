#include "io/text_stream.h"

#include "io/page_buffer.h"
#include "threads/worker_pool.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A file of several times this many bytes is read in pieces in parallel.
constexpr std::size_t kBytesPerPiece = 4 * 1024 * 1024;
constexpr char kEndOfFile = 0x1A;

// Why an open file is not read: only a regular file of at most maxBytes is.
// A folder opens on this system but cannot be read as a file.
std::optional<std::string> RefusalToRead(const struct stat& status, std::uint64_t maxBytes) {
    if (S_ISDIR(status.st_mode))
        return std::string(std::strerror(EISDIR));
    if (!S_ISREG(status.st_mode))
        return std::string("Not a regular file");
    if (static_cast<std::uint64_t>(status.st_size) > maxBytes)
        return std::string("File too large");
    return std::nullopt;
}

// How one piece of the file was read: whole, cut short by the end of the
// file, or failed with errno.
struct PieceRead {
    bool whole = false;
    int error = 0;
};

PieceRead ReadPiece(TextStream::PositionalRead read, int fd, char* into, std::size_t length, off_t at) {
    std::size_t got = 0;
    while (got < length) {
        const ssize_t count = read(fd, into + got, length - got, at + static_cast<off_t>(got));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return {false, errno};
        if (count == 0)
            return {false, 0};
        got += static_cast<std::size_t>(count);
    }
    return {true, 0};
}

// Reads the first `size` bytes of the file into `into`, a file of many
// megabytes in pieces on the worker pool, each piece with reads at its own
// offsets. The reason when the file could not give them all: the system's,
// or, when it ended early, that it changed.
std::optional<std::string> ReadFileBytes(TextStream::PositionalRead read, int fd, char* into, std::size_t size,
                                         WorkerPool& pool) {
    const std::size_t pieces = size < 2 * kBytesPerPiece ? 1 : (size + kBytesPerPiece - 1) / kBytesPerPiece;
    std::vector<PieceRead> results(pieces);
    const auto readPiece = [&](std::size_t piece) {
        const std::size_t begin = pieces == 1 ? 0 : piece * kBytesPerPiece;
        const std::size_t length = pieces == 1 ? size : std::min(kBytesPerPiece, size - begin);
        results[piece] = ReadPiece(read, fd, into + begin, length, static_cast<off_t>(begin));
    };
    if (pieces == 1)
        readPiece(0);
    else
        pool.Run(pieces, readPiece);
    for (const PieceRead& result : results) {
        if (result.whole)
            continue;
        if (result.error != 0)
            return std::string(std::strerror(result.error));
        return std::string("The file changed while it was read");
    }
    return std::nullopt;
}

// Closes a file descriptor however the reading ends.
class FileCloser {
public:
    explicit FileCloser(int fd) : fd_(fd) {}
    ~FileCloser() { ::close(fd_); }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

private:
    int fd_;
};

}  // namespace

struct TextStream::Impl {
    enum class Mode { Closed, Reading };

    Mode mode = Mode::Closed;
    PositionalRead read = ::pread;
    PageBuffer fileBytes;       // a file read whole
    std::string memoryBytes;    // bytes given to read
    std::string_view bytes;     // every byte read or given
    std::string_view text;      // what reading delivers from: up to the first 0x1A
    std::size_t position = 0;   // next byte of text to read
    bool readFailed = false;
    std::string errorText;

    void Fail() {
        errorText = std::strerror(errno);
    }

    void StartReading(const char* bytes, std::size_t size) {
        mode = Mode::Reading;
        this->bytes = std::string_view(bytes, size);
        const void* endOfFile = size > 0 ? std::memchr(bytes, kEndOfFile, size) : nullptr;
        text = std::string_view(bytes, endOfFile == nullptr ? size : static_cast<std::size_t>(
                                                                             static_cast<const char*>(endOfFile) - bytes));
    }

    void Reset() {
        mode = Mode::Closed;
        fileBytes.Release();
        memoryBytes.clear();
        bytes = {};
        text = {};
        position = 0;
    }
};

TextStream::TextStream() : impl_(std::make_unique<Impl>()) {}

TextStream::~TextStream() = default;

TextStream::TextStream(TextStream&&) noexcept = default;
TextStream& TextStream::operator=(TextStream&&) noexcept = default;

bool TextStream::OpenRead(const std::string& path, WorkerPool& pool, std::uint64_t maxBytes) {
    if (IsOpen())
        Close();
    impl_->readFailed = false;
    // Without O_NONBLOCK a FIFO without a writer would block the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A socket does not open at all ("No such device or address").
        struct stat status;
        const int openError = errno;
        if (openError == ENXIO && ::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) {
            impl_->errorText = "Not a regular file";
            return false;
        }
        errno = openError;
        impl_->Fail();
        return false;
    }
    const FileCloser closer(fd);
    struct stat status;
    if (::fstat(fd, &status) != 0) {
        impl_->Fail();
        return false;
    }
    if (const std::optional<std::string> reason = RefusalToRead(status, maxBytes)) {
        impl_->errorText = *reason;
        return false;
    }
    const std::size_t size = static_cast<std::size_t>(status.st_size);
    PageBuffer& bytes = impl_->fileBytes;
    impl_->Reset();
    char* const into = size > 0 ? bytes.MakeRoom(size) : nullptr;
    if (const std::optional<std::string> reason = ReadFileBytes(impl_->read, fd, into, size, pool)) {
        bytes.Release();
        impl_->errorText = *reason;
        impl_->readFailed = true;
        return false;
    }
    bytes.Grow(size);
    impl_->StartReading(bytes.Data(), bytes.Size());
    return true;
}

bool TextStream::ReadFailed() const {
    return impl_->readFailed;
}

void TextStream::ReadWith(PositionalRead read) {
    impl_->read = read;
}

void TextStream::OpenBytes(std::string bytes) {
    if (IsOpen())
        Close();
    impl_->Reset();
    impl_->memoryBytes = std::move(bytes);
    impl_->StartReading(impl_->memoryBytes.data(), impl_->memoryBytes.size());
}

bool TextStream::IsOpen() const {
    return impl_->mode != Impl::Mode::Closed;
}

std::size_t TextStream::ReadLine(char* buffer, std::size_t bound) {
    Impl& in = *impl_;
    std::size_t delivered = 0;
    const std::string_view text = in.text;
    while (delivered < bound && in.position < text.size()) {
        const char c = text[in.position++];
        if (c == '\r')
            continue;
        buffer[delivered++] = c;
        if (c == '\n')
            break;
    }
    buffer[delivered] = '\0';
    return delivered;
}

bool TextStream::AtEnd() const {
    const Impl& in = *impl_;
    const std::size_t rest = in.text.find_first_not_of('\r', in.position);
    return rest == std::string_view::npos;
}

std::string_view TextStream::Bytes() const {
    return impl_->bytes;
}

std::string_view TextStream::Text() const {
    return impl_->text;
}

std::size_t TextStream::Position() const {
    return impl_->position;
}

void TextStream::MoveTo(std::size_t position) {
    impl_->position = std::min(position, impl_->text.size());
}

void TextStream::Close() {
    impl_->Reset();
}

std::string TextStream::ErrorText() const {
    return impl_->errorText;
}
