#include "app/Unit1.h"

#include "platform/conversions.h"
#include "platform/exceptions.h"
#include "platform/truncation.h"
#include "platform/worker_pool.h"
#include "scene/plain_records.h"
#include "scene/scene_lines.h"
#include "scene/separator_repair.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

constexpr std::size_t kGlobalCount = std::extent_v<decltype(TForm1::globals)>;
// Scenes are small; a larger file is refused before anything is read, so
// that a load cannot take the machine's memory.
constexpr std::uint64_t kSceneFileBound = 256ull * 1024 * 1024;

// Closes the scene file however the load ends.
class CloseOnExit {
public:
    explicit CloseOnExit(TextStream& stream) : stream_(stream) {}
    ~CloseOnExit() { stream_.Close(); }
    CloseOnExit(const CloseOnExit&) = delete;
    CloseOnExit& operator=(const CloseOnExit&) = delete;

private:
    TextStream& stream_;
};

// A scene whose path lines are all empty (or absent) moves by the movers: a
// saved file has a path line in every record, and the count those lines add
// must not switch its reload into path mode. However the load ends, the
// count goes back to 0 unless a path line held some text.
class PathCountNeedsAWord {
public:
    explicit PathCountNeedsAWord(std::int32_t& pathTotal) : pathTotal_(pathTotal) {}
    ~PathCountNeedsAWord() {
        if (!sawWord_)
            pathTotal_ = 0;
    }
    PathCountNeedsAWord(const PathCountNeedsAWord&) = delete;
    PathCountNeedsAWord& operator=(const PathCountNeedsAWord&) = delete;

    // Whether a path line held text.
    void Saw(bool word) { sawWord_ = sawWord_ || word; }

private:
    std::int32_t& pathTotal_;
    bool sawWord_ = false;
};

// Reads one record line by line into current and appends it; false when the
// list ends with it (or the file ends inside it), true when the line read
// after it is the next record's "circle:" line or a line that ends the list.
bool ReadRecordLineByLine(TForm1& form, PathCountNeedsAWord& wordRule) {
    // A record that the file cuts off before its fill line is dropped.
    if (form.ReadSceneLine() == 0)
        return false;
    form.current.radius = RepairedRadius(form.workText, form.badNumber);
    if (form.ReadSceneLine() == 0)
        return false;
    form.current.centre.x = RepairedCoordinate(form.workText, form.badNumber);
    if (form.ReadSceneLine() == 0)
        return false;
    form.current.centre.y = RepairedCoordinate(form.workText, form.badNumber);
    if (form.ReadSceneLine() == 0)
        return false;
    form.current.colour = Trunc32(StrToFloat(form.workText));
    if (form.ReadSceneLine() == 0)
        return false;
    form.current.fill = StrToBool(form.workText);

    // Without a path line the circle keeps the path current already held.
    if (form.ReadSceneLine() == 0) {
        form.circles.push_back(form.current);
        return false;
    }
    if (form.workText == kRecordLine) {
        form.circles.push_back(form.current);
        return true;
    }
    form.current.path = form.workText;
    wordRule.Saw(!form.current.path.empty());
    form.circles.push_back(form.current);
    const std::size_t taken = form.ReadSceneLine();
    form.pathTotal += taken == 0 ? static_cast<std::int32_t>(form.current.path.size())
                                 : static_cast<std::int32_t>(taken) - 1;
    return true;
}

// Takes a plain run, leaving everything as the line reader would have left
// it after the run's records (the stream after the "circle:" line that
// follows them), except that the circles wait in `taken` to be appended.
void TakeRun(TForm1& form, PathCountNeedsAWord& wordRule, PlainRecords&& run, std::string_view bytes,
             std::vector<PlainRecords>& taken) {
    if (run.circles.empty())
        return;
    form.sceneFile.Skip(run.bytes);
    for (std::size_t i = 0; i < run.keepingPathBefore; ++i)
        run.circles[i].path = form.current.path;
    form.pathTotal += run.pathCount;
    wordRule.Saw(run.sawWord);
    KeepLastReads(run, bytes, form.lineBuffer);
    form.current = run.circles.back();
    taken.push_back(std::move(run));
}

// Reads the records from a "circle:" line just read: the plain runs all at
// once, read ahead in waves of parts on the worker pool, each record between
// them line by line. A part read ahead from a cut is taken when the reading
// arrives exactly there; otherwise the run from where it stands is read
// again on this thread, so the outcome is the line reader's in every case.
// A wave holds a few parts for each thread, so that the circles waiting to
// be appended stay a small share of the list.
void ReadRecordsInRuns(TForm1& form, PathCountNeedsAWord& wordRule, std::size_t bytesPerPart) {
    const std::string_view bytes = form.sceneFile.Unread();
    const std::size_t partsPerWave = 2 * static_cast<std::size_t>(WorkerPool::Shared().Threads());
    std::vector<PlainRecords> parts;
    std::vector<PlainRecords> taken;
    std::size_t next = 0;  // the first part of the wave not yet passed
    std::size_t at = 0;    // where the stream stands in bytes
    while (form.workText == kRecordLine) {
        while (next < parts.size() && parts[next].start < at)
            ++next;
        if (next == parts.size()) {
            AppendCircles(form.circles, taken);
            parts = ReadPlainRecordsInParts(bytes, at, form.badNumber, bytesPerPart, partsPerWave);
            next = 0;
        }
        const bool readAhead = next < parts.size() && parts[next].start == at;
        const std::size_t limit = next < parts.size() ? parts[next].start : bytes.size();
        PlainRecords run = readAhead ? std::move(parts[next++]) : ReadPlainRecords(bytes, at, limit, form.badNumber);
        at += run.bytes;
        const bool goesOn = run.reachedLimit && at < bytes.size();
        TakeRun(form, wordRule, std::move(run), bytes, taken);
        if (goesOn)
            continue;
        // The list holds every circle before the line reader goes on, which
        // may stop the load.
        AppendCircles(form.circles, taken);
        if (!ReadRecordLineByLine(form, wordRule))
            return;
        at = bytes.size() - form.sceneFile.Unread().size();
    }
    AppendCircles(form.circles, taken);
}

}  // namespace

void TForm1::ToolButton4Click(TObject*) {
    Timer1->SetEnabled(false);
    OpenDialog1->SetFilter("*.kro |*.kro");
    if (!OpenDialog1->Execute())
        return;
    LoadSceneFile(OpenDialog1->FileName());
}

void TForm1::LoadSceneFile(const std::string& FileName) {
    Timer1->SetEnabled(false);
    // The scene is replaced only by a file that could be opened.
    if (!sceneFile.OpenRead(FileName, kSceneFileBound))
        throw Exception("Cannot open file \"" + FileName + "\". " + sceneFile.ErrorText());
    KeepSceneName(FileName);
    LoadOpenSceneFile();
}

void TForm1::LoadOpenSceneFile(RecordReading reading) {
    circles.clear();
    {
        CloseOnExit closer(sceneFile);
        ReadSceneLine();
        if (workText == kHeader)
            LoadScene(reading);
    }
    SetColor(Trunc32(StrToFloat(globals[0])));
    secondGlobal = static_cast<std::int16_t>(static_cast<std::uint16_t>(StrToInt(globals[1])));
    moverCount = StrToInt(globals[2]);
}

void TForm1::LoadScene(RecordReading reading) {
    pathTotal = 0;
    PathCountNeedsAWord wordRule(pathTotal);
    ReadSceneLine();

    std::size_t stored = 0;
    while (workText == kGlobalLine) {
        if (ReadSceneLine() == 0)
            return;
        // Pairs beyond the tenth are read and ignored.
        if (stored < kGlobalCount)
            globals[stored++] = workText;
        ReadSceneLine();
    }

    if (reading.inRuns && workText == kRecordLine) {
        ReadRecordsInRuns(*this, wordRule, reading.bytesPerPart);
        return;
    }
    while (workText == kRecordLine)
        if (!ReadRecordLineByLine(*this, wordRule))
            return;
}

std::size_t TForm1::ReadSceneLine() {
    const std::size_t taken = sceneFile.ReadLine(lineBuffer, kLineBound);
    std::size_t kept = taken;
    // The line end goes, and so does the character at which a long line is
    // split; a last line without a line end keeps all its characters.
    if (taken > 0 && (lineBuffer[taken - 1] == '\n' || taken == kLineBound))
        --kept;
    workText.assign(lineBuffer, kept);
    return taken;
}
