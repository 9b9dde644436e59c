#include "scene/plain_records.h"

#include "text/conversions.h"
#include "text/plain_decimal.h"
#include "io/text_stream.h"
#include "text/truncation.h"
#include "threads/worker_pool.h"
#include "scene/separator_repair.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <iterator>
#include <new>
#include <optional>
#include <string>

namespace {

// Five lines of one character, and the "circle:" line after them.
constexpr std::size_t kShortestPlainRecord = 5 * 2 + sizeof kRecordLine;
// The most room a run reserves before it needs any: a mebibyte's worth of
// the shortest records (a run of a part needs less; a run from the first
// record of a file read without parts may need more).
constexpr std::size_t kMostRecordsReserved = (std::size_t{1} << 20) / kShortestPlainRecord;

// The lines of a record, each taken only when it reads plainly.
class PlainLines {
public:
    PlainLines(std::string_view bytes, std::size_t at) : bytes_(bytes), at_(at) {}

    std::size_t Next(std::string_view& text) {
        const std::size_t taken = PlainLineBytes(bytes_.substr(at_), kLineBound, text);
        if (taken == 0)
            return 0;
        at_ += taken;
        // What a read takes: the characters and the LF, not the CR.
        return text.size() + 1;
    }

    std::size_t End() const { return at_; }

private:
    std::string_view bytes_;
    std::size_t at_;
};

// What the number conversion gives, the plain decimals worked out here.
struct PlainNumber {
    char separator;

    std::optional<double> operator()(std::string_view text) const {
        const std::optional<double> plain = PlainDecimalValue(text, separator);
        return plain ? plain : TryStrToFloat(text);
    }
};

// The fields as the line reader converts them, refusing what it would
// raise an error for: a radius that is no number even after the separator
// repair, a colour that is no number, a fill that is no truth value.
class PlainFields {
public:
    PlainFields(double fallback, char separator) : fallback_(fallback), convert_{separator} {}

    bool Radius(std::string_view text, double& value) const {
        char swapped[kLineBound];
        const std::optional<double> number = RepairedNumber(text, fallback_, convert_, swapped);
        if (number)
            value = *number;
        return number.has_value();
    }

    bool Coordinate(std::string_view text, double& value) const {
        char swapped[kLineBound];
        value = RepairedNumber(text, fallback_, convert_, swapped).value_or(fallback_);
        return true;
    }

    bool Colour(std::string_view text, Colour& value) const {
        const std::optional<double> number = convert_(text);
        if (number)
            value = Trunc32(*number);
        return number.has_value();
    }

    bool Fill(std::string_view text, bool& value) const {
        const std::optional<double> number = PlainDecimalValue(text, convert_.separator);
        const std::optional<bool> fill = number ? std::optional<bool>(*number != 0.0) : TryStrToBool(text);
        if (fill)
            value = *fill;
        return fill.has_value();
    }

private:
    double fallback_;
    PlainNumber convert_;
};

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

PlainRecords ReadPlainRecords(std::string_view bytes, std::size_t start, std::size_t limit, double fallback) {
    PlainFields fields(fallback, DecimalSeparator());
    PlainRecords run;
    run.start = start;
    // Room for as many records as the bytes could hold, so that the list of
    // a part is never copied; memory not written to is never touched.
    const std::size_t mostRecords = (std::min(limit, bytes.size()) - std::min(start, limit)) / kShortestPlainRecord + 1;
    run.circles.reserve(std::min(mostRecords, kMostRecordsReserved));
    circle working;
    std::size_t at = start;
    for (;;) {
        if (at >= limit) {
            run.reachedLimit = true;
            break;
        }
        PlainLines lines(bytes, at);
        RecordTally tally;
        if (ReadRecord(lines, fields, working, tally) != RecordEnd::NextCircle)
            break;
        if (tally.pathLines == 0 && run.keepingPathBefore == run.circles.size())
            ++run.keepingPathBefore;
        run.circles.push_back(working);
        run.tally += tally;
        at = lines.End();
    }
    run.bytes = at - start;
    return run;
}

std::vector<PlainRecords> ReadPlainRecordsInParts(std::string_view bytes, std::size_t from, double fallback,
                                                  std::size_t bytesPerPart, std::size_t count, WorkerPool& pool,
                                                  const std::function<void()>& alongside) {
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
            parts[part] = ReadPlainRecords(bytes, cuts[part], cuts[part + 1], fallback);
        } catch (const std::bad_alloc&) {
            missing[part] = 1;
        }
    };
    // The job alongside is part 0, which falls first to the calling thread.
    std::exception_ptr alongsideError;
    const std::size_t first = alongside ? 1 : 0;
    const auto runPart = [&](std::size_t index) {
        if (index >= first) {
            readPart(index - first);
            return;
        }
        try {
            alongside();
        } catch (...) {
            alongsideError = std::current_exception();
        }
    };
    if (first + parts.size() == 1)
        runPart(0);
    else
        pool.Run(first + parts.size(), runPart);
    if (alongsideError)
        std::rethrow_exception(alongsideError);
    std::vector<PlainRecords> read;
    for (std::size_t part = 0; part < parts.size(); ++part)
        if (missing[part] == 0)
            read.push_back(std::move(parts[part]));
    return read;
}

void AppendCircles(std::deque<circle>& circles, std::vector<PlainRecords>& runs) {
    for (PlainRecords& run : runs) {
        circles.insert(circles.end(), std::make_move_iterator(run.circles.begin()),
                       std::make_move_iterator(run.circles.end()));
        std::vector<circle>().swap(run.circles);
    }
    runs.clear();
}
