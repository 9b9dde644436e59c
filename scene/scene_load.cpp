#include "app/Unit1.h"

#include "platform/conversions.h"
#include "platform/exceptions.h"
#include "platform/truncation.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace {

constexpr char kHeader[] = "KIRO C++v.1";
constexpr char kGlobalLine[] = "global";
constexpr char kRecordLine[] = "circle:";
// One read takes at most this many characters; a longer line is split.
constexpr std::size_t kLineBound = 49;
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

    void Saw(const std::string& path) { sawWord_ = sawWord_ || !path.empty(); }

private:
    std::int32_t& pathTotal_;
    bool sawWord_ = false;
};

// Swaps the decimal separator once, so that a file written under either
// setting reads under the other: "," becomes "." when there is no ".", "."
// becomes "," when there is no ","; a text holding both stays as it is.
void SwapDecimalSeparator(std::string& text) {
    const auto point = text.find('.');
    const auto comma = text.find(',');
    if (point == std::string::npos) {
        if (comma != std::string::npos)
            text[comma] = '.';
    } else if (comma == std::string::npos) {
        text[point] = ',';
    }
}

// A coordinate: badNumber stands for a text that is not a number even after
// the separator swap. The swap is also tried when the text is badNumber
// itself, which gives the same value.
double RepairedCoordinate(std::string& text, double badNumber) {
    const double value = StrToFloat(text, badNumber);
    if (value != badNumber)
        return value;
    SwapDecimalSeparator(text);
    return StrToFloat(text, badNumber);
}

// A radius: as a coordinate, but a text that is still not a number stops the
// load, quoted as the swap left it.
double RepairedRadius(std::string& text, double badNumber) {
    const double value = StrToFloat(text, badNumber);
    if (value != badNumber)
        return value;
    SwapDecimalSeparator(text);
    return StrToFloat(text);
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
    LoadOpenSceneFile();
}

void TForm1::LoadOpenSceneFile() {
    circles.clear();
    {
        CloseOnExit closer(sceneFile);
        ReadSceneLine();
        if (workText == kHeader)
            LoadScene();
    }
    SetColor(Trunc32(StrToFloat(globals[0])));
    secondGlobal = static_cast<std::int16_t>(static_cast<std::uint16_t>(StrToInt(globals[1])));
    moverCount = StrToInt(globals[2]);
}

void TForm1::LoadScene() {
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

    while (workText == kRecordLine) {
        // A record that the file cuts off before its fill line is dropped.
        if (ReadSceneLine() == 0)
            return;
        current.radius = RepairedRadius(workText, badNumber);
        if (ReadSceneLine() == 0)
            return;
        current.centre.x = RepairedCoordinate(workText, badNumber);
        if (ReadSceneLine() == 0)
            return;
        current.centre.y = RepairedCoordinate(workText, badNumber);
        if (ReadSceneLine() == 0)
            return;
        current.colour = Trunc32(StrToFloat(workText));
        if (ReadSceneLine() == 0)
            return;
        current.fill = StrToBool(workText);

        // Without a path line the circle keeps the path current already held.
        if (ReadSceneLine() == 0) {
            circles.push_back(current);
            return;
        }
        if (workText == kRecordLine) {
            circles.push_back(current);
            continue;
        }
        current.path = workText;
        wordRule.Saw(current.path);
        circles.push_back(current);
        const std::size_t taken = ReadSceneLine();
        pathTotal += taken == 0 ? static_cast<std::int32_t>(current.path.size())
                                : static_cast<std::int32_t>(taken) - 1;
    }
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
