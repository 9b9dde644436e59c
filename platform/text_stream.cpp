#include "platform/text_stream.h"

#include "platform/page_buffer.h"
#include "platform/replacing_file.h"
#include "platform/worker_pool.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
// A file of several times this many bytes is read in pieces in parallel.
constexpr std::size_t kBytesPerPiece = 4 * 1024 * 1024;
constexpr char kEndOfFile = 0x1A;

// Why an open file is not read: only a regular file of at most maxBytes is.
// A folder opens on this system but cannot be read as a file.
std::optional<std::string> RefusalToRead(int fd, std::uint64_t maxBytes) {
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return std::string(std::strerror(errno));
    if (S_ISDIR(status.st_mode))
        return std::string(std::strerror(EISDIR));
    if (!S_ISREG(status.st_mode))
        return std::string("Not a regular file");
    if (static_cast<std::uint64_t>(status.st_size) > maxBytes)
        return std::string("File too large");
    return std::nullopt;
}

}  // namespace

struct TextStream::Impl {
    enum class Mode { Closed, Reading, Writing };

    Mode mode = Mode::Closed;
    int fd = -1;                // -1 for a stream over bytes in memory
    ReplacingFile* output = nullptr;
    std::string buffer;         // read-ahead bytes, or text waiting to be written
    PageBuffer whole;           // the rest of a file, once Unread() read it
    bool readWhole = false;     // reading goes on in whole (or, without a file, in buffer)
    std::size_t position = 0;   // next unread byte
    std::uint64_t unread = 0;   // how many bytes the file may still give
    bool ended = false;         // a 0x1A, the end of the source or a read error
    std::size_t deliverableEnd = 0;  // once the source is read whole: where the first 0x1A stands
    std::string errorText;

    void Fail() {
        errorText = std::strerror(errno);
    }

    const char* Data() const { return readWhole && fd >= 0 ? whole.Data() : buffer.data(); }
    std::size_t Size() const { return readWhole && fd >= 0 ? whole.Size() : buffer.size(); }

    // Makes at least one unread byte available; false at the end.
    bool Fill() {
        if (position < Size())
            return true;
        if (ended || readWhole || fd < 0 || unread == 0) {
            ended = true;
            return false;
        }
        const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kBufferSize, unread));
        buffer.resize(wanted);
        position = 0;
        ssize_t count;
        do {
            count = ::read(fd, buffer.data(), wanted);
        } while (count < 0 && errno == EINTR);
        if (count <= 0) {
            if (count < 0)
                Fail();
            buffer.clear();
            ended = true;
            return false;
        }
        buffer.resize(static_cast<std::size_t>(count));
        unread -= static_cast<std::uint64_t>(count);
        return true;
    }

    // Reads `count` bytes that the file holds from offset `at` on into the
    // room of whole, in pieces on the worker pool, each piece with reads at
    // its own offsets; whole keeps the bytes up to the first piece that came
    // short. False when a read failed: reading ends there, as a failed read
    // ends it.
    bool ReadInPieces(off_t at, std::size_t count) {
        const std::size_t pieces = (count + kBytesPerPiece - 1) / kBytesPerPiece;
        std::vector<std::size_t> got(pieces, 0);
        std::vector<int> failures(pieces, 0);
        char* const into = whole.MakeRoom(count);
        WorkerPool::Shared().Run(pieces, [&](std::size_t piece) {
            const std::size_t begin = piece * kBytesPerPiece;
            const std::size_t length = std::min(kBytesPerPiece, count - begin);
            while (got[piece] < length) {
                const std::size_t done = got[piece];
                const ssize_t read = ::pread(fd, into + begin + done, length - done, at + static_cast<off_t>(begin + done));
                if (read < 0 && errno == EINTR)
                    continue;
                if (read <= 0) {
                    failures[piece] = read < 0 ? errno : 0;
                    return;
                }
                got[piece] += static_cast<std::size_t>(read);
            }
        });
        std::size_t total = 0;
        bool complete = true;
        for (std::size_t piece = 0; piece < pieces && complete; ++piece) {
            total += got[piece];
            complete = got[piece] == std::min(kBytesPerPiece, count - piece * kBytesPerPiece);
            if (!complete && failures[piece] != 0) {
                errno = failures[piece];
                Fail();
                unread = 0;
            }
        }
        whole.Grow(total);
        unread -= total;
        ::lseek(fd, at + static_cast<off_t>(total), SEEK_SET);
        return unread > 0;
    }

    // Reads the rest of the file into whole, after the unread bytes of
    // buffer.
    void ReadWhole() {
        std::uint64_t expected = 0;  // what the file holds beyond what is read
        off_t at = -1;
        struct stat status;
        if (::fstat(fd, &status) == 0) {
            at = ::lseek(fd, 0, SEEK_CUR);
            if (at >= 0 && status.st_size > at)
                expected = static_cast<std::uint64_t>(status.st_size - at);
        }
        const std::size_t buffered = buffer.size() - position;
        // One byte more than expected, so that the read that finds the end
        // needs no more room.
        char* const start = whole.MakeRoom(buffered + static_cast<std::size_t>(std::min(expected + 1, unread)));
        if (buffered > 0)
            std::memcpy(start, buffer.data() + position, buffered);
        whole.Grow(buffered);
        buffer.clear();
        position = 0;
        const std::size_t known = static_cast<std::size_t>(std::min(expected, unread));
        if (known >= 2 * kBytesPerPiece && at >= 0 && !ReadInPieces(at, known)) {
            unread = 0;
            return;
        }
        // The rest, and what the file has grown by since it was opened, up
        // to the end the reads find.
        while (unread > 0) {
            // A file that grows while it is read gets room step by step.
            const std::size_t room = whole.Room() > 0 ? whole.Room() : std::max(kBufferSize, whole.Size());
            const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(room, unread));
            char* const into = whole.MakeRoom(wanted);
            ssize_t count;
            do {
                count = ::read(fd, into, wanted);
            } while (count < 0 && errno == EINTR);
            if (count <= 0) {
                if (count < 0)
                    Fail();
                break;
            }
            whole.Grow(static_cast<std::size_t>(count));
            unread -= static_cast<std::uint64_t>(count);
        }
        unread = 0;
    }

    // The bytes from position to the first 0x1A, the whole source read.
    std::string_view Unread() {
        if (!readWhole) {
            if (fd >= 0)
                ReadWhole();
            readWhole = true;
            const void* endOfFile =
                Size() > position ? std::memchr(Data() + position, kEndOfFile, Size() - position) : nullptr;
            deliverableEnd = endOfFile == nullptr ? Size() : static_cast<std::size_t>(static_cast<const char*>(endOfFile) - Data());
        }
        return std::string_view(Data() + position, deliverableEnd - position);
    }

    // Skips CR bytes; false when nothing can be delivered any more.
    bool NextDeliverable() {
        while (Fill()) {
            const char c = Data()[position];
            if (c == kEndOfFile) {
                EndAtSubstitute();
                return false;
            }
            if (c != '\r')
                return true;
            ++position;
        }
        return false;
    }

    void EndAtSubstitute() {
        ended = true;
        buffer.clear();
        whole.Release();
        position = 0;
    }

    void Flush() {
        // Emptied first: after a failed write nothing is sent again.
        const std::string pending = std::move(buffer);
        buffer.clear();
        output->Write(pending.data(), pending.size());
    }

    void Reset() {
        mode = Mode::Closed;
        fd = -1;
        output = nullptr;
        buffer.clear();
        position = 0;
        unread = 0;
        ended = false;
        whole.Release();
        readWhole = false;
        deliverableEnd = 0;
    }
};

TextStream::TextStream() : impl_(std::make_unique<Impl>()) {}

TextStream::~TextStream() {
    if (impl_ && impl_->fd >= 0)
        ::close(impl_->fd);
}

TextStream::TextStream(TextStream&&) noexcept = default;
TextStream& TextStream::operator=(TextStream&&) noexcept = default;

bool TextStream::OpenRead(const std::string& path, std::uint64_t maxBytes) {
    if (IsOpen())
        Close();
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
    if (const std::optional<std::string> reason = RefusalToRead(fd, maxBytes)) {
        ::close(fd);
        impl_->errorText = *reason;
        return false;
    }
    impl_->Reset();
    impl_->mode = Impl::Mode::Reading;
    impl_->fd = fd;
    impl_->unread = maxBytes;
    return true;
}

void TextStream::OpenBytes(std::string bytes) {
    if (IsOpen())
        Close();
    impl_->Reset();
    impl_->mode = Impl::Mode::Reading;
    impl_->buffer = std::move(bytes);
}

void TextStream::OpenWrite(ReplacingFile& file) {
    if (IsOpen())
        Close();
    impl_->Reset();
    impl_->mode = Impl::Mode::Writing;
    impl_->output = &file;
}

bool TextStream::IsOpen() const {
    return impl_->mode != Impl::Mode::Closed;
}

std::size_t TextStream::ReadLine(char* buffer, std::size_t bound) {
    std::size_t delivered = 0;
    if (impl_->mode == Impl::Mode::Reading) {
        Impl& in = *impl_;
        // Byte by byte through what the read-ahead holds, refilled as needed.
        while (delivered < bound && in.Fill()) {
            const char* const data = in.Data();
            const std::size_t size = in.Size();
            while (delivered < bound && in.position < size) {
                const char c = data[in.position];
                if (c == kEndOfFile) {
                    in.EndAtSubstitute();
                    buffer[delivered] = '\0';
                    return delivered;
                }
                ++in.position;
                if (c == '\r')
                    continue;
                buffer[delivered++] = c;
                if (c == '\n') {
                    buffer[delivered] = '\0';
                    return delivered;
                }
            }
        }
    }
    buffer[delivered] = '\0';
    return delivered;
}

std::string_view TextStream::Unread() {
    Impl& in = *impl_;
    if (in.mode != Impl::Mode::Reading || in.ended)
        return {};
    return in.Unread();
}

void TextStream::Skip(std::size_t count) {
    impl_->position += count;
}

bool TextStream::AtEnd() const {
    return impl_->mode != Impl::Mode::Reading || !impl_->NextDeliverable();
}

void TextStream::Write(std::string_view text) {
    Impl& out = *impl_;
    if (out.mode != Impl::Mode::Writing)
        throw std::logic_error("TextStream::Write on a stream not open for writing");
    for (const char c : text) {
        if (c == '\n')
            out.buffer += '\r';
        out.buffer += c;
    }
    if (out.buffer.size() >= kBufferSize)
        out.Flush();
}

void TextStream::Close() {
    Impl& stream = *impl_;
    ReplacingFile* output = stream.output;
    const std::string pending = std::move(stream.buffer);
    if (stream.fd >= 0)
        ::close(stream.fd);
    // Closed before the last write, which may raise: the stream never writes
    // again.
    stream.Reset();
    if (output != nullptr)
        output->Write(pending.data(), pending.size());
}

std::string TextStream::ErrorText() const {
    return impl_->errorText;
}
