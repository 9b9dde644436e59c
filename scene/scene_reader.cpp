#include "scene/scene_reader.h"

#include "text/conversions.h"
#include "text/exceptions.h"
#include "text/truncation.h"
#include "threads/worker_pool.h"
#include "scene/record_grammar.h"
#include "scene/scene_lines.h"
#include "scene/separator_repair.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace {

constexpr std::size_t kGlobalCount = 10;

// The lines of the file as the line reader reads them, each into workText.
class StreamLines {
public:
    StreamLines(TextStream& stream, std::string& workText) : stream_(stream), workText_(workText) {}

    std::size_t Next(std::string_view& text) {
        start_ = stream_.Position();
        taken_ = ReadSceneLineInto(stream_, buffer_, workText_);
        text = workText_;
        return taken_;
    }

    // The line of the file, counted from 1, in which the last read began.
    std::size_t LastLineNumber() const {
        const std::string_view before = stream_.Text().substr(0, start_);
        return 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    }

    std::string LastRead() const { return std::string(buffer_, taken_); }
    TextStream& Stream() { return stream_; }

private:
    TextStream& stream_;
    std::string& workText_;
    char buffer_[kLineBound + 1] = {};
    std::size_t taken_ = 0;
    std::size_t start_ = 0;
};

// The fields as the line reader converts them: a radius that is no number
// even after the separator repair, a colour that is no number and a fill
// that is no truth value raise the load's error.
class RaisingFields {
public:
    RaisingFields(double fallback, std::string& workText) : fallback_(fallback), workText_(workText) {}

    // The field the last conversion read, for an error's place.
    const char* Field() const { return field_; }

    bool Radius(std::string_view text, double& value) const {
        field_ = "the radius";
        char swapped[kLineBound];
        const std::size_t size = text.size();
        const std::optional<double> number = RepairedNumber(text, fallback_, TryStrToFloat, swapped);
        if (number) {
            value = *number;
            return true;
        }
        // Raises the error, which quotes the text as the repair left it.
        workText_.assign(swapped, size);
        value = StrToFloat(workText_);
        return true;
    }

    bool Coordinate(std::string_view text, double& value) const {
        char swapped[kLineBound];
        value = RepairedNumber(text, fallback_, TryStrToFloat, swapped).value_or(fallback_);
        return true;
    }

    bool Colour(std::string_view text, Colour& value) const {
        field_ = "the colour";
        const std::optional<double> number = TryStrToFloat(text);
        value = Trunc32(number ? *number : StrToFloat(std::string(text)));
        return true;
    }

    bool Fill(std::string_view text, bool& value) const {
        field_ = "the fill";
        const std::optional<bool> fill = TryStrToBool(text);
        value = fill ? *fill : StrToBool(std::string(text));
        return true;
    }

private:
    double fallback_;
    std::string& workText_;
    mutable const char* field_ = nullptr;
};

class SceneReader {
public:
    SceneReader(TextStream& stream, double fallback, WorkerPool& pool, SceneRead& read)
        : read_(read), lines_(stream, read.workText), fields_(fallback, read.workText), fallback_(fallback),
          pool_(pool) {}

    void Read(FastPath fastPath) {
        std::string_view text;
        lines_.Next(text);
        if (read_.workText != kHeader)
            return;
        read_.headerMatched = true;
        // A record without a path line takes the path of the record before
        // it; the first ones take none, whatever an earlier load or command
        // left in the working circle.
        read_.current.path.clear();
        lines_.Next(text);
        while (read_.workText == kGlobalLine) {
            if (lines_.Next(text) == 0)
                return;
            // Pairs beyond the tenth are read and ignored.
            if (read_.globals.size() < kGlobalCount) {
                read_.globals.push_back(read_.workText);
                read_.globalLines.push_back(lines_.LastLineNumber());
            }
            lines_.Next(text);
        }
        if (fastPath.enabled && read_.workText == kRecordLine) {
            ReadRecordsInRuns(fastPath.bytesPerPart);
            return;
        }
        while (read_.workText == kRecordLine)
            if (!ReadRecordLineByLine())
                return;
    }

    // Where the record field that raised stands: its line and the circle's
    // place in the list (counted from 0, as path words count).
    std::string PlaceOfFailedField() const {
        if (!fields_.Field())
            return "";
        return "line " + std::to_string(lines_.LastLineNumber()) + ": " + fields_.Field() + " of circle " +
               std::to_string(read_.circles.size());
    }

    // A scene whose path lines are all empty (or absent) moves by the
    // movers: a saved file has a path line in every record, and the total
    // those lines add must not switch its reload into path mode. However the
    // reading ends, the total is 0 unless a path line held some text.
    void Finish() {
        read_.pathTotal = tally_.sawWord ? tally_.pathTotal : 0;
        read_.lastRead = lines_.LastRead();
    }

private:
    // Reads one record line by line into the working circle and appends it;
    // false when the list ends with it (or the file ends inside it), true
    // when the line read after it is the next record's "circle:" line.
    bool ReadRecordLineByLine() {
        const RecordEnd end = ReadRecord(lines_, fields_, read_.current, tally_);
        if (end != RecordEnd::NoCircle)
            read_.circles.push_back(read_.current);
        return end == RecordEnd::NextCircle;
    }

    // Takes a plain run, leaving everything as the line reader would have
    // left it after the run's records (the stream after the "circle:" line
    // that follows them), except that the circles wait in `taken` to be
    // appended.
    void TakeRun(PlainRecords&& run, std::vector<PlainRecords>& taken) {
        if (run.circles.empty())
            return;
        TextStream& stream = lines_.Stream();
        stream.MoveTo(stream.Position() + run.bytes);
        for (std::size_t i = 0; i < run.keepingPathBefore; ++i)
            run.circles[i].path = read_.current.path;
        tally_ += run.tally;
        read_.current = run.circles.back();
        taken.push_back(std::move(run));
    }

    // Reads the records from a "circle:" line just read: the plain runs all
    // at once, read ahead in waves of parts on the worker pool, each record
    // between them line by line. A part read ahead from a cut is taken when
    // the reading arrives exactly there; otherwise the run from where it
    // stands is read again on this thread, so the outcome is the line
    // reader's in every case. A wave holds a few parts for each thread, so
    // that the circles waiting to be appended stay a small share of the
    // list.
    void ReadRecordsInRuns(std::size_t bytesPerPart) {
        TextStream& stream = lines_.Stream();
        const std::string_view bytes = stream.Text();
        const std::size_t partsPerWave = 2 * static_cast<std::size_t>(pool_.Threads());
        std::vector<PlainRecords> parts;
        std::vector<PlainRecords> taken;
        std::size_t next = 0;  // the first part of the wave not yet passed
        std::size_t at = stream.Position();
        while (read_.workText == kRecordLine) {
            while (next < parts.size() && parts[next].start < at)
                ++next;
            if (next == parts.size()) {
                // The circles taken so far join the list while the next
                // wave is read: growing the list writes to new memory,
                // which costs as much as reading a wave.
                parts = ReadPlainRecordsInParts(bytes, at, fallback_, bytesPerPart, partsPerWave, pool_,
                                                [&] { AppendCircles(read_.circles, taken); });
                next = 0;
            }
            const bool readAhead = next < parts.size() && parts[next].start == at;
            const std::size_t limit = next < parts.size() ? parts[next].start : bytes.size();
            PlainRecords run = readAhead ? std::move(parts[next++]) : ReadPlainRecords(bytes, at, limit, fallback_);
            at += run.bytes;
            const bool goesOn = run.reachedLimit && at < bytes.size();
            TakeRun(std::move(run), taken);
            if (goesOn)
                continue;
            // The list holds every circle before the line reader goes on,
            // which may stop the load.
            AppendCircles(read_.circles, taken);
            if (!ReadRecordLineByLine())
                return;
            at = stream.Position();
        }
        AppendCircles(read_.circles, taken);
    }

    SceneRead& read_;
    StreamLines lines_;
    RaisingFields fields_;
    double fallback_;
    WorkerPool& pool_;
    RecordTally tally_;
};

}  // namespace

std::size_t ReadSceneLineInto(TextStream& stream, char* lineBuffer, std::string& workText) {
    const std::size_t taken = stream.ReadLine(lineBuffer, kLineBound);
    std::size_t kept = taken;
    if (taken > 0 && (lineBuffer[taken - 1] == '\n' || taken == kLineBound))
        --kept;
    workText.assign(lineBuffer, kept);
    return taken;
}

SceneRead ReadScene(TextStream& stream, const circle& current, double fallback, WorkerPool& pool, FastPath fastPath) {
    SceneRead read;
    read.current = current;
    SceneReader reader(stream, fallback, pool, read);
    try {
        reader.Read(fastPath);
    } catch (const Exception&) {
        read.error = std::current_exception();
        read.errorPlace = reader.PlaceOfFailedField();
    } catch (...) {
        read.error = std::current_exception();
    }
    reader.Finish();
    return read;
}
