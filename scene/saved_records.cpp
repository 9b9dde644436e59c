/*
 * Turns a list of circles into text records and hands the bytes to a callback, wave by wave. Each
 * wave is cut into parts, each formatted into a buffer of its own, while one task passes the
 * previous wave's buffers on in part order. Two sets of buffers swap roles after each wave, so
 * their memory is used again. A failed write or a lack of memory is noted inside its task and
 * raised from WriteRecords between waves.
 */
#include "scene/saved_records.h"

#include "text/float_text.h"
#include "threads/worker_pool.h"
#include "scene/scene_lines.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr std::size_t kLineEndSize = sizeof kLineEnd - 1;
constexpr std::size_t kColourTextBound = 11;  // "-2147483648"
constexpr std::size_t kFillTextBound = 2;     // "-1"
// A record's bytes but for its path's characters: seven line ends, the
// "circle:" line, three numbers, the colour and the fill.
constexpr std::size_t kRecordBoundWithoutPath =
    7 * kLineEndSize + sizeof kRecordLine - 1 + 3 * kFloatTextBound + kColourTextBound + kFillTextBound;

// The bytes of one part, in memory that is kept from wave to wave and not
// zeroed before it is written, so that each new page is touched only once.
class PartBytes {
public:
    // Room for `count` more bytes after the ones written.
    char* Room(std::size_t count) {
        // Growing moves the bytes, so a pointer from an earlier call is no longer valid after this
        // one.
        if (capacity_ - size_ < count)
            Grow(size_ + count);
        return data_.get() + size_;
    }
    void WrittenUpTo(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }
    void Clear() { size_ = 0; }
    const char* Data() const { return data_.get(); }
    std::size_t Size() const { return size_; }

private:
    void Grow(std::size_t least) {
        // At least doubling keeps the copying rare: with 90 of 100 bytes used, asking for 20 more
        // needs 110 and gives 200.
        const std::size_t capacity = std::max(least, 2 * capacity_);
        std::unique_ptr<char[]> grown(new char[capacity]);
        if (size_ > 0)
            std::memcpy(grown.get(), data_.get(), size_);
        data_ = std::move(grown);
        capacity_ = capacity;
    }

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

char* Copy(char* out, const char* text, std::size_t count) {
    std::memcpy(out, text, count);
    return out + count;
}

char* EndLine(char* out) { return Copy(out, kLineEnd, kLineEndSize); }

// The path's characters, each LF as CR LF; room for twice its size.
char* PathText(char* out, const std::string& path) {
    if (path.find('\n') == std::string::npos)
        return Copy(out, path.data(), path.size());
    for (const char c : path) {
        if (c == '\n')
            *out++ = '\r';
        *out++ = c;
    }
    return out;
}

void FormatRecords(std::deque<circle>::const_iterator first, std::deque<circle>::const_iterator last,
                   char separator, PartBytes& bytes) {
    for (; first != last; ++first) {
        const circle& c = *first;
        // One request covers the whole record, so the writes below need no checks. The fixed part
        // is 34 bytes plus three numbers, and a path of 10 characters adds 20 in case each is an
        // LF.
        char* out = bytes.Room(kRecordBoundWithoutPath + 2 * c.path.size());
        out = EndLine(Copy(out, kRecordLine, sizeof kRecordLine - 1));
        out = EndLine(WriteFloatText(out, c.radius, separator));
        out = EndLine(WriteFloatText(out, c.centre.x, separator));
        out = EndLine(WriteFloatText(out, c.centre.y, separator));
        // Eleven characters hold any 32-bit value, so the conversion cannot fail; it returns the
        // end and writes no NUL.
        out = EndLine(std::to_chars(out, out + kColourTextBound, std::int32_t{c.colour}).ptr);
        out = EndLine(c.fill ? Copy(out, "-1", 2) : Copy(out, "0", 1));
        out = EndLine(PathText(out, c.path));
        bytes.WrittenUpTo(out);
    }
}

}  // namespace

void WriteRecords(const std::deque<circle>& circles, char separator,
                  const std::function<void(const char* bytes, std::size_t size)>& write, WorkerPool& pool,
                  const RecordWriting& how) {
    // A setting of 0 counts as 1; otherwise the divisions below would divide by zero or the wave
    // loop would never advance.
    const std::size_t perPart = std::max<std::size_t>(how.circlesPerPart, 1);
    const std::size_t partsPerWave = std::max<std::size_t>(how.partsPerWave, 1);
    const std::size_t perWave = perPart * partsPerWave;
    // Rounded up and capped by need: 5000 circles at 4096 a part take 2 buffers in each set, not
    // 32.
    const std::size_t partsHeld = std::min(partsPerWave, (circles.size() + perPart - 1) / perPart);
    // The wave being formatted, and the one before it, being written meanwhile.
    std::vector<PartBytes> formatting(partsHeld);
    std::vector<PartBytes> writing(partsHeld);
    std::size_t partsToWrite = 0;
    // A char for each part rather than a vector of bool, whose packed bits threads could not set
    // independently.
    std::vector<char> outOfMemory(partsHeld);
    std::exception_ptr writeFailure;
    const auto writeParts = [&] {
        try {
            for (std::size_t part = 0; part < partsToWrite; ++part)
                write(writing[part].Data(), writing[part].Size());
        } catch (...) {
            writeFailure = std::current_exception();
        }
    };

    for (std::size_t waveStart = 0; waveStart < circles.size(); waveStart += perWave) {
        const std::size_t waveEnd = std::min(circles.size(), waveStart + perWave);
        // With the defaults and 140000 circles, the second wave starts at 131072 and its 8928
        // circles make 3 parts, the last ending at 140000.
        const std::size_t waveParts = (waveEnd - waveStart + perPart - 1) / perPart;
        const auto formatPart = [&](std::size_t part) {
            const std::size_t begin = waveStart + part * perPart;
            const std::size_t end = std::min(waveEnd, begin + perPart);
            formatting[part].Clear();
            try {
                FormatRecords(circles.begin() + static_cast<std::ptrdiff_t>(begin),
                              circles.begin() + static_cast<std::ptrdiff_t>(end), separator, formatting[part]);
            } catch (const std::bad_alloc&) {
                outOfMemory[part] = 1;
            }
        };
        // Part 0 writes the wave before (if any) while the others format.
        const std::size_t writer = partsToWrite > 0 ? 1 : 0;
        const auto formatOrWrite = [&](std::size_t part) {
            if (part < writer)
                writeParts();
            else
                formatPart(part - writer);
        };
        if (writer + waveParts == 1)
            formatOrWrite(0);
        else
            pool.Run(writer + waveParts, formatOrWrite);
        // Checked before the swap, so a failed write is not followed by another.
        if (writeFailure)
            std::rethrow_exception(writeFailure);
        if (std::find(outOfMemory.begin(), outOfMemory.end(), 1) != outOfMemory.end())
            throw std::bad_alloc();
        // partsToWrite goes with the swap, as a short last wave leaves older bytes in the buffers
        // past its count.
        formatting.swap(writing);
        partsToWrite = waveParts;
    }
    // The last wave has no later one to be written beside; for an empty list this makes no call to
    // write.
    writeParts();
    if (writeFailure)
        std::rethrow_exception(writeFailure);
}
