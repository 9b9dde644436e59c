#pragma once

#include "geometry/Unit5.h"
#include "scene/record_grammar.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

class WorkerPool;

// The fast path of the scene reader: a run of circle records in a scene
// file's bytes that the line reader would read without any surprise: every
// line plain (see PlainLineBytes), every radius a number (after the
// separator repair), every colour a number, every fill a truth value, and
// each record followed by the "circle:" line of the next. Such records read
// exactly as the line reader reads them, so they are taken all at once; the
// record that ends a run, and everything unusual, is left to the line
// reader.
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
    // the path the working circle held before the run, which the run does
    // not know (their path is left empty).
    std::size_t keepingPathBefore = 0;
    // What the run's path lines add to pathTotal.
    RecordTally tally;
};

// Whether the scene reader takes plain runs at once, read ahead in parts of
// about `bytesPerPart` bytes on the worker pool, and the records between
// runs line by line; or, without the fast path, every record line by line.
// Both give the same outcome. Parts of 128 KiB: a file of a few hundred
// kilobytes is already shared, and the lists of a wave of parts stay small.
struct FastPath {
    bool enabled = true;
    std::size_t bytesPerPart = std::size_t{1} << 17;
};
constexpr FastPath kWithoutFastPath{false, 0};

// The plain run from `start`, which follows a "circle:" line read where a
// record could start; no record starts at or after `limit`. `fallback` is
// the value of a coordinate that is no number.
PlainRecords ReadPlainRecords(std::string_view bytes, std::size_t start, std::size_t limit, double fallback);

// The bytes from `from` (where a record starts) cut into up to `count`
// parts of about bytesPerPart at "circle:" lines, each part's plain run read
// on the worker pool (from `from` and from each cut, up to the next cut), in
// file order. A part read from a cut holds the records that follow it only
// if a record does start there, which the caller sees when the run before
// ends exactly at the cut. A part the pool could not read (short of memory)
// is missing. `alongside`, when given, runs on one of the threads while the
// parts are read (the circles of the wave before appended to the list);
// what it raises is raised once every part is done.
std::vector<PlainRecords> ReadPlainRecordsInParts(std::string_view bytes, std::size_t from, double fallback,
                                                  std::size_t bytesPerPart, std::size_t count, WorkerPool& pool,
                                                  const std::function<void()>& alongside = {});

// Appends the runs' circles to the list, in one pass over the memory the
// list grows into; the runs are emptied.
void AppendCircles(std::deque<circle>& circles, std::vector<PlainRecords>& runs);
