#include "scene/plain_records.h"

#include "platform/conversions.h"
#include "platform/plain_decimal.h"
#include "platform/text_stream.h"
#include "platform/truncation.h"
#include "platform/worker_pool.h"
#include "scene/separator_repair.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <new>
#include <optional>
#include <string>

namespace {

// Below this many circles a list is extended on the calling thread alone.
constexpr std::size_t kCirclesToMoveInParallel = 1 << 14;
// Five lines of one character, and the "circle:" line after them.
constexpr std::size_t kShortestPlainRecord = 5 * 2 + sizeof kRecordLine;
// A part's worth of the shortest records: the most room a run takes before
// it needs any.
constexpr std::size_t kMostRecordsReserved = (std::size_t{1} << 20) / kShortestPlainRecord;

// The lines of one record, each taken only when it reads plainly. The
// record's lines count as read into the line buffer only once the whole
// record is taken.
class RecordLines {
public:
    RecordLines(std::string_view bytes, std::size_t at) : bytes_(bytes), at_(at) {}

    bool Next(std::string_view& text) {
        const std::size_t taken = PlainLineBytes(bytes_.substr(at_), kLineBound, text);
        if (taken == 0)
            return false;
        reads_[count_++] = {text.size() + 1, at_};
        at_ += taken;
        return true;
    }

    std::size_t End() const { return at_; }

    void KeepReads(PlainRecords& run) const {
        for (std::size_t i = 0; i < count_; ++i)
            run.lastLineOfLength[reads_[i].length] = reads_[i].start + 1;
    }

private:
    struct Read {
        std::size_t length;  // characters and LF
        std::size_t start;
    };

    std::string_view bytes_;
    std::size_t at_;
    Read reads_[7] = {};  // a record has at most seven lines
    std::size_t count_ = 0;
};

// What the number conversion gives, the plain decimals worked out here.
std::optional<double> Number(std::string_view text, char separator) {
    const std::optional<double> plain = PlainDecimalValue(text, separator);
    return plain ? plain : TryStrToFloat(text);
}

// What the conversions of a run go by, the same for the whole load.
struct PlainReading {
    double badNumber;
    char separator;
};

// A radius or coordinate as the separator repair reads it: false only for
// a radius that is not a number even after the swap, which stops the load.
bool RepairedNumber(RecordLines& lines, const PlainReading& reading, bool radius, double& value) {
    std::string_view text;
    if (!lines.Next(text))
        return false;
    const std::optional<double> number = Number(text, reading.separator);
    if (number && *number != reading.badNumber) {
        value = *number;
        return true;
    }
    char swapped[kLineBound];
    text.copy(swapped, text.size());
    SwapDecimalSeparator(swapped, text.size());
    const std::optional<double> repaired = Number(std::string_view(swapped, text.size()), reading.separator);
    if (!repaired && radius)
        return false;
    value = repaired.value_or(reading.badNumber);
    return true;
}

// One record into c, its path line (if any) into c.path; false, with c in
// any state, when the line reader has to read it.
bool ReadPlainRecord(RecordLines& lines, const PlainReading& reading, circle& c, bool& ownPath) {
    if (!RepairedNumber(lines, reading, true, c.radius) || !RepairedNumber(lines, reading, false, c.centre.x) ||
        !RepairedNumber(lines, reading, false, c.centre.y))
        return false;
    std::string_view text;
    if (!lines.Next(text))
        return false;
    const std::optional<double> colour = Number(text, reading.separator);
    if (!colour)
        return false;
    c.colour = Trunc32(*colour);
    if (!lines.Next(text))
        return false;
    const std::optional<double> fillNumber = PlainDecimalValue(text, reading.separator);
    const std::optional<bool> fill = fillNumber ? std::optional<bool>(*fillNumber != 0.0) : TryStrToBool(text);
    if (!fill)
        return false;
    c.fill = *fill;

    if (!lines.Next(text))
        return false;
    ownPath = text != kRecordLine;
    if (!ownPath)
        return true;
    c.path.assign(text.data(), text.size());
    return lines.Next(text) && text == kRecordLine;
}

// Where the first record that a "circle:" line at or after `from` could
// begin starts: after that line, which begins a line of the file.
std::size_t NextCut(std::string_view bytes, std::size_t from) {
    static constexpr std::string_view kLineStart = "\ncircle:";
    for (std::size_t at = bytes.find(kLineStart, from - 1); at != std::string_view::npos;
         at = bytes.find(kLineStart, at + 1)) {
        const std::size_t end = at + kLineStart.size();
        if (bytes.substr(end, 1) == "\n")
            return end + 1;
        if (bytes.substr(end, 2) == "\r\n")
            return end + 2;
    }
    return bytes.size();
}

}  // namespace

PlainRecords ReadPlainRecords(std::string_view bytes, std::size_t start, std::size_t limit, double badNumber) {
    const PlainReading reading{badNumber, DecimalSeparator()};
    PlainRecords run;
    run.start = start;
    // Room for as many records as the bytes could hold, so that the list of
    // a part is never copied; memory not written to is never touched.
    const std::size_t mostRecords = (std::min(limit, bytes.size()) - std::min(start, limit)) / kShortestPlainRecord + 1;
    run.circles.reserve(std::min(mostRecords, kMostRecordsReserved));
    std::size_t at = start;
    for (;;) {
        if (at >= limit) {
            run.reachedLimit = true;
            break;
        }
        RecordLines lines(bytes, at);
        circle& c = run.circles.emplace_back();
        bool ownPath = false;
        if (!ReadPlainRecord(lines, reading, c, ownPath)) {
            run.circles.pop_back();
            break;
        }
        if (ownPath) {
            // The read after the path line took "circle:" and its LF: the
            // path line adds one less than that.
            run.pathCount += static_cast<std::int32_t>(sizeof kRecordLine - 1);
            run.sawWord = run.sawWord || !c.path.empty();
        } else if (run.keepingPathBefore + 1 == run.circles.size()) {
            ++run.keepingPathBefore;
        } else {
            c.path = run.circles[run.circles.size() - 2].path;
        }
        lines.KeepReads(run);
        at = lines.End();
    }
    run.bytes = at - start;
    return run;
}

std::vector<PlainRecords> ReadPlainRecordsInParts(std::string_view bytes, std::size_t from, double badNumber,
                                                  std::size_t bytesPerPart, std::size_t count) {
    std::vector<std::size_t> cuts = {from};
    const std::size_t step = std::max<std::size_t>(bytesPerPart, 1);
    while (cuts.size() <= count && cuts.back() < bytes.size())
        cuts.push_back(cuts.back() + step < bytes.size() ? NextCut(bytes, cuts.back() + step) : bytes.size());

    if (cuts.size() == 1)
        cuts.push_back(bytes.size());
    std::vector<PlainRecords> parts(cuts.size() - 1);
    std::vector<char> missing(parts.size(), 0);
    const auto readPart = [&](std::size_t part) {
        try {
            parts[part] = ReadPlainRecords(bytes, cuts[part], cuts[part + 1], badNumber);
        } catch (const std::bad_alloc&) {
            missing[part] = 1;
        }
    };
    if (parts.size() == 1)
        readPart(0);
    else
        WorkerPool::Shared().Run(parts.size(), readPart);
    std::vector<PlainRecords> read;
    for (std::size_t part = 0; part < parts.size(); ++part)
        if (missing[part] == 0)
            read.push_back(std::move(parts[part]));
    return read;
}

void KeepLastReads(const PlainRecords& run, std::string_view bytes, char* lineBuffer) {
    // Position i of the buffer holds what the last read long enough to
    // reach it wrote there: a character, the LF or the closing NUL.
    std::size_t latest = 0;
    std::size_t latestLength = 0;
    for (std::size_t i = kLineBound + 1; i-- > 0;) {
        if (run.lastLineOfLength[i] > latest) {
            latest = run.lastLineOfLength[i];
            latestLength = i;
        }
        if (latest == 0)
            continue;
        lineBuffer[i] = i + 1 < latestLength ? bytes[latest - 1 + i] : i + 1 == latestLength ? '\n' : '\0';
    }
}

void AppendCircles(std::deque<circle>& circles, std::vector<PlainRecords>& runs) {
    std::vector<std::size_t> places;
    std::size_t end = circles.size();
    for (const PlainRecords& run : runs) {
        places.push_back(end);
        end += run.circles.size();
    }
    const auto moveRun = [&](std::size_t index) {
        std::vector<circle>& moved = runs[index].circles;
        std::move(moved.begin(), moved.end(), circles.begin() + static_cast<std::ptrdiff_t>(places[index]));
        std::vector<circle>().swap(moved);
    };
    const std::size_t added = end - circles.size();
    circles.resize(end);
    if (added < kCirclesToMoveInParallel) {
        for (std::size_t index = 0; index < runs.size(); ++index)
            moveRun(index);
    } else {
        WorkerPool::Shared().Run(runs.size(), moveRun);
    }
    runs.clear();
}
