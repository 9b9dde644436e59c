/*
 * Turns a fuzzer's bytes into one run of the tool: the options first, then script lines until the
 * line limit or the end of the input. Each line picks a row of the action table, and the row's
 * reader function decides which arguments follow. All picks draw on the same Choices, so adding,
 * dropping or reordering one changes what the later bytes mean, and a saved input then gives
 * another script. The periods left and the fuzzed scene carry over from line to line.
 */
#include "fuzz/script_generator.h"

#include "tools/action_table.h"
#include "tools/script_arguments.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::size_t kMostLines = 16;
constexpr std::size_t kMostSceneBytes = 4096;
const char kFuzzedScene[] = "work/fuzzed.kro";

// Folders under run/, and the names written into them.
const char* const kFolders[] = {
    "work", "work/sub", "missing", "missing/deeper", "readonly", "links", "links/to-work", "links/to-readonly",
    "links/chain", "links/loop", "links/dangling-folder", "sticky", "work/plain", "work/own.kro", "work/sub/..",
};
// With ".png" this makes 304 bytes, past the 255 that Linux file systems commonly allow in a name.
// It must stand before kNames, whose initialiser reads it.
const std::string kLongName(300, 'n');
const std::string kNames[] = {
    "a.png", "a.svg", "a.gif", "a.kro", "a", "A.PNG", "b.SVG", "a.jpg", "x.kro/", ".", "..", "", "own.kro",
    "kept.kro", "dangling.kro", "dangling-here.png", "frame-00001.png", "foreign.png", "two words.svg",
    "\xc3\xbc.png", "\xff\xfe.png", kLongName + ".png", "fuzzed.kro",
};

const char* const kPeriods[] = {"0", "1", "2", "3", "5", "8"};
// Periods passes on an entry of three or more characters uncut, so one that the tool accepts would
// escape the budget.
const char* const kOddPeriods[] = {"-1", "1000000001", "many", " 2", "99999999999999999999"};
const char* const kFrames[] = {"1", "2", "3"};
const char* const kOddFrames[] = {"0", "-3", "100000", "+1", "x", ""};
const char* const kDelays[] = {"0", "1", "4", "65535"};
const char* const kOddDelays[] = {"65536", "-1", "x", ""};
// What a render accepts is small; the odd sizes are refused by the tool.
const char* const kSizes[] = {"1x1", "1x97", "97x1", "2x3", "64x48", "257x129", "333x17", "240x160"};
const char* const kOddSizes[] = {"0x10", "10x0", "16385x1", "16384x6104", "-1x5", "x", "10x", "1x1x1",
                                 "99999999999999999999x1", "4294967297x1", "", "0x0"};
const char* const kClientSizes[] = {"1x1", "2x2", "1x160", "240x1", "97x61", "240x160", "320x200", "333x17"};
const char* const kOddClientSizes[] = {"0x0", "16385x10", "x", "5x-5"};
const char* const kThreads[] = {"1", "2", "3", "4", "7", "16"};
const char* const kOddThreads[] = {"0", "1025", "-1", "x"};
const char* const kSceneNumbers[] = {
    "0", "1", "-1", "10", "100", "240", "-100", "0.5", "1e-300", "-1e-300", "1e300", "-1e300",
    "1.7976931348623157e308", "-1.7976931348623157e308", "5e-324", "-0", "160", "3000000",
};
const char* const kOddSceneNumbers[] = {"nan", "inf", "ten", "1e400", "", "0x10", "1,5"};
const char* const kCoordinates[] = {"0", "1", "-1", "10", "50", "100", "159", "160", "239", "240", "377",
                                    "1007", "2147483647", "-2147483648"};
const char* const kOddCoordinates[] = {"2147483648", "-2147483649", "x", "", "1.5", "+1"};
const char* const kColours[] = {"0", "255", "65280", "16711680", "16777215", "-1", "4294967295", "-2147483648",
                                "0x80000010", "0x8000000F", "0xFF", "0x1FFFFFF", "10526880"};
const char* const kOddColours[] = {"red", "0x", "4294967296", ""};
const char* const kIntervals[] = {"0", "1", "5", "-1", "10", "1000", "2147483647", "2147483648", "-2147483648",
                                  "1.5", "abc", "", "0x10", " 7", "1,5"};

// Raw bytes as one name: no folder of the path can be left with "..".
std::string NoSlashes(std::string bytes) {
    std::replace(bytes.begin(), bytes.end(), '/', '_');
    return bytes;
}

// Serves one script: the budget and the scene are not reset by Make, and the references must
// outlive the object.
class Generator {
public:
    Generator(Choices& choices, const std::string& run, const std::vector<std::string>& scenes)
        : choices_(choices), run_(run), scenes_(scenes) {}

    ScriptRun Make() {
        ScriptRun made;
        // Braces are evaluated left to right, so the first byte picks the separator and the second
        // the threads. An empty input reads as zeros: separator ".", the odd thread count "0", no
        // --size, progress shown and an empty script.
        made.arguments = {"--separator", choices_.Below(2) ? "," : ".", "--threads",
                          choices_.UsualOrOdd(kThreads, kOddThreads)};
        // The window's own size (1008x378) one time in eight.
        if (choices_.Below(8) != 0) {
            made.arguments.push_back("--size");
            made.arguments.push_back(choices_.UsualOrOdd(kClientSizes, kOddClientSizes));
        }
        made.showProgress = choices_.Below(4) == 0;
        const std::vector<const ActionRow*> rows = ActionRows();
        for (std::size_t line = 0; line < kMostLines && !choices_.Exhausted(); ++line)
            made.script += Line(rows) + "\n";
        // Taken after the loop, because SceneToLoad fills it while the lines are made; it stays
        // empty when no line asked for it.
        made.fuzzedScene = fuzzedScene_;
        return made;
    }

private:
    std::string Line(const std::vector<const ActionRow*>& rows) {
        // The table must not be empty, as Below(0) still gives index 0. One byte picks the row, so
        // rows past the 256th would not be reached.
        const ActionRow& row = *rows[choices_.Below(rows.size())];
        const std::string word = row.name;
        // The reader's address tells the kind of arguments. A new reader that takes a path must
        // also join the list below, or its raw bytes keep their slashes.
        const ArgumentReader read = row.read;
        // Raw bytes after the word, for the readers of each kind; where the
        // first word is a path, it stays a name in run/work.
        if (choices_.Below(32) == 0) {
            const bool path = read == &arguments::PathOrCancel || read == &arguments::Path ||
                              read == &arguments::FolderAndFrames || read == &arguments::Animation ||
                              read == &arguments::Still;
            return word + " " + (path ? run_ + "/work/" + NoSlashes(choices_.Bytes(48)) : choices_.Bytes(48));
        }
        if (read == &arguments::None) return choices_.Below(32) == 0 ? word + " x" : word;
        if (read == &arguments::PathOrCancel) {
            if (choices_.Below(6) == 0) return word;
            // Only "load" may be given a scene from scenes/; other actions with this reader get a
            // path under run/, so they cannot overwrite those copies.
            return word + " " + (word == "load" ? SceneToLoad() : OutputPath());
        }
        if (read == &arguments::Path) return word + " " + OutputPath();
        if (read == &arguments::Text) return word + " " + choices_.From(kIntervals);
        if (read == &arguments::Periods) return choices_.Below(4) == 0 ? word : word + " " + Periods(kPeriods, kOddPeriods);
        if (read == &arguments::ClientPoint)
            return word + " " + choices_.UsualOrOdd(kCoordinates, kOddCoordinates) + " " +
                   choices_.UsualOrOdd(kCoordinates, kOddCoordinates);
        if (read == &arguments::ColourOrCancel)
            return choices_.Below(6) == 0 ? word : word + " " + choices_.UsualOrOdd(kColours, kOddColours);
        if (read == &arguments::FolderAndFrames) return word + " " + Folder() + " " + Periods(kFrames, kOddFrames);
        if (read == &arguments::Animation) {
            std::string line = word + " " + OutputPath() + " " + Periods(kFrames, kOddFrames);
            if (choices_.Below(2)) line += " " + std::string(choices_.UsualOrOdd(kDelays, kOddDelays));
            return line;
        }
        if (read == &arguments::Still) {
            std::string line = word + " " + OutputPath() + " " + choices_.UsualOrOdd(kSizes, kOddSizes);
            if (choices_.Below(2))
                for (int i = 0; i < 4; ++i) line += " " + std::string(choices_.UsualOrOdd(kSceneNumbers, kOddSceneNumbers));
            return line;
        }
        // An action with arguments of a kind not known here, which might be
        // paths: kept in run/work.
        return word + " " + run_ + "/work/" + NoSlashes(choices_.Bytes(48));
    }

    // A count of periods from the lists, cut to what is left of the script's
    // periods; an odd count is kept, as the tool refuses it.
    template <std::size_t N, std::size_t M>
    std::string Periods(const char* const (&usual)[N], const char* const (&odd)[M]) {
        const std::string text = choices_.UsualOrOdd(usual, odd);
        // At most two digits, so std::stoi can neither throw nor overflow; "100000" or "+1" goes
        // out unchanged and costs no periods.
        const bool plain = !text.empty() && text.size() < 3 && std::all_of(text.begin(), text.end(), [](char c) {
            return c >= '0' && c <= '9';
        });
        if (!plain) return text;
        // The budget starts at 24: after 8, 8 and 5 there are 3 left, so a "5" becomes "3" and
        // later plain counts become "0".
        const int count = std::min(std::stoi(text), periodsLeft_);
        periodsLeft_ -= count;
        // No periods left: a frame count of 0 is refused before any work.
        return std::to_string(count);
    }

    std::string Folder() {
        std::string folder = run_ + "/" + choices_.From(kFolders);
        if (choices_.Below(8) == 0) folder += "/";
        return folder;
    }

    // Each folder lies at least one level below run/ and a name climbs at most one, so
    // "work/sub/.." with ".." ends at run/ itself. New entries must keep to this.
    std::string OutputPath() { return run_ + "/" + choices_.From(kFolders) + "/" + choices_.From(kNames); }

    std::string SceneToLoad() {
        switch (choices_.Below(4)) {
            case 0:
            case 1:
                return scenes_.empty() ? OutputPath() : scenes_[choices_.Byte() % scenes_.size()];
            case 2:
                // A run has one such file, so its bytes are made once and later loads in the
                // script name the same content. A pick of 0 leaves out the header line.
                if (fuzzedScene_.empty())
                    fuzzedScene_ = (choices_.Below(4) ? "KIRO C++v.1\n" : "") + choices_.Tail(kMostSceneBytes);
                return run_ + "/" + kFuzzedScene;
            default:
                return OutputPath();
        }
    }

    Choices& choices_;
    const std::string& run_;
    const std::vector<std::string>& scenes_;
    int periodsLeft_ = kMostPeriods;
    std::string fuzzedScene_;
};

}  // namespace

// Past the end each read gives 0 and next_ stays put, so Below picks index 0 and UsualOrOdd the
// first odd entry.
std::uint8_t Choices::Byte() { return next_ < size_ ? data_[next_++] : 0; }

std::size_t Choices::Length(std::size_t most) {
    // Separate statements fix the order of the two reads. Bytes 0x2C and 0x01 give 44 + 256 = 300,
    // which is then cut to `most`.
    const std::size_t low = Byte();
    const std::size_t high = Byte();
    return std::min(most, low | high << 8);
}

std::string Choices::Bytes(std::size_t most) {
    const std::size_t length = Length(most);
    std::string bytes;
    // Stopping at the end of the input keeps a large length from padding the text with NUL bytes.
    for (std::size_t i = 0; i < length && !Exhausted(); ++i) {
        const char c = static_cast<char>(Byte());
        bytes += c == '\n' ? ' ' : c;
    }
    return bytes;
}

std::string Choices::Tail(std::size_t most) {
    const std::size_t taken = std::min(Length(most), size_ - std::min(next_, size_));
    std::string bytes(reinterpret_cast<const char*>(data_) + std::min(next_, size_), taken);
    next_ += taken;
    return bytes;
}

ScriptRun MakeScriptRun(Choices& choices, const std::string& run, const std::vector<std::string>& scenes) {
    return Generator(choices, run, scenes).Make();
}
