#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The fuzzer's input read as a row of choices, mostly one byte each. An input
// that has run out chooses the first thing every time.
class Choices {
public:
    Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Exhausted() const { return next_ >= size_; }
    std::uint8_t Byte();
    // One of n things (n at most 256 for an even choice).
    std::size_t Below(std::size_t n) { return n <= 1 ? 0 : Byte() % n; }
    template <typename T, std::size_t N>
    const T& From(const T (&things)[N]) {
        return things[Below(N)];
    }
    // Mostly one of the usual things, one time in eight one of the odd ones,
    // with one byte.
    template <typename T, std::size_t N, std::size_t M>
    const T& UsualOrOdd(const T (&usual)[N], const T (&odd)[M]) {
        const std::uint8_t byte = Byte();
        return (byte & 7) == 0 ? odd[(byte >> 3) % M] : usual[(byte >> 3) % N];
    }
    // Up to `most` bytes, as many as two length bytes say; a line end
    // becomes a blank.
    std::string Bytes(std::size_t most);
    // Up to `most` bytes, the rest of the input at most, as they are.
    std::string Tail(std::size_t most);

private:
    // Two bytes, low first, at most `most`.
    std::size_t Length(std::size_t most);

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t next_ = 0;
};

// A run of the batch tool: its command line (without a script, which comes
// from memory), whether it shows progress, the script, and the bytes of the
// scene file the script may load as run/work/fuzzed.kro.
struct ScriptRun {
    std::vector<std::string> arguments;
    bool showProgress = false;
    std::string script;
    std::string fuzzedScene;
};

// Line by line, an action of the action table (so every action is reachable)
// with arguments of its kind: paths into the folders of ScratchFolders under
// `run` and the scene files, counts, sizes, points, rectangles, colours and
// texts at their edges and beyond, and now and then a line of raw bytes
// (where a path goes, one name in run/work, so that nothing outside `run`
// but the scene files is ever named). The sizes and counts that a run
// accepts are kept small (rendered pictures of at most 333 pixels a side,
// the window at most its own size of 1008x378, at most kMostPeriods timer
// periods in a script) so that one run takes a fraction of a second; sizes
// beyond the tool's bounds are offered, as the tool refuses them before any
// work.
ScriptRun MakeScriptRun(Choices& choices, const std::string& run, const std::vector<std::string>& scenes);

// Timer periods of all the tick, frames and gif lines of one script.
constexpr int kMostPeriods = 24;
