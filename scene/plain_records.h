#pragma once

#include "geometry/Unit5.h"
#include "scene/scene_lines.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

// A run of circle records in a scene file's unread bytes that the line
// reader would read without any surprise: every line plain (see
// PlainLineBytes), every radius a number (after the separator repair, as
// the coordinates are read), every colour a number, every fill a truth
// value, and each record followed by the "circle:" line of the next. Such records read exactly as
// the line reader reads them, so they are taken all at once; the record
// that ends a run, and everything unusual, is left to the line reader.
struct PlainRecords {
    // Where the run starts in the bytes: after a "circle:" line.
    std::size_t start = 0;
    std::vector<circle> circles;
    // The bytes the run takes: its records and the "circle:" line that
    // begins the record after them.
    std::size_t bytes = 0;
    // The run stopped at its limit, not at a record it could not read.
    bool reachedLimit = false;
    // The circles before the first with a path line of its own; they keep
    // the path the working circle held before the run, which the reader
    // does not know (their path is left empty).
    std::size_t keepingPathBefore = 0;
    // What the run's path lines add to pathTotal, and whether one held text.
    std::int32_t pathCount = 0;
    bool sawWord = false;
    // Where in the bytes the run's last line of each length (characters
    // and LF, 1 to kLineBound) starts, plus one; 0 for none. The line
    // buffer holds what the last reads left in it.
    std::array<std::size_t, kLineBound + 1> lastLineOfLength{};
};

// How the scene reader reads circle records: each plain run at once, read
// ahead in parts of about `bytesPerPart` bytes on the worker pool, and the
// records between runs line by line; or, with inRuns false, every record
// line by line. Both leave the same state. Parts of 128 KiB measured best:
// a file of a few hundred kilobytes is already shared, and the lists of a
// wave of parts stay small enough to be reused from wave to wave.
struct RecordReading {
    bool inRuns = true;
    std::size_t bytesPerPart = std::size_t{1} << 17;
};
constexpr RecordReading kLineByLine{false, 0};

// The plain run from `start`, which follows a "circle:" line read where a
// record could start; no record starts at or after `limit`.
PlainRecords ReadPlainRecords(std::string_view bytes, std::size_t start, std::size_t limit, double badNumber);

// The bytes from `from` (where a record starts) cut into up to `count`
// parts of about bytesPerPart at "circle:" lines, each part's plain run read
// on the worker pool (from `from` and from each cut, up to the next cut), in
// file order. A part read from a cut holds the records that follow it only
// if a record does start there, which the caller sees when the run before
// ends exactly at the cut. A part the pool could not read (short of memory)
// is missing.
std::vector<PlainRecords> ReadPlainRecordsInParts(std::string_view bytes, std::size_t from, double badNumber,
                                                  std::size_t bytesPerPart, std::size_t count);

// Appends the runs' circles to the list, moving each run's into its place on
// the worker pool; the runs are emptied.
void AppendCircles(std::deque<circle>& circles, std::vector<PlainRecords>& runs);

// Leaves in lineBuffer what the reads of the run's lines would have left.
void KeepLastReads(const PlainRecords& run, std::string_view bytes, char* lineBuffer);
