#pragma once

#include "geometry/Unit5.h"

#include <cstddef>
#include <deque>
#include <functional>

class WorkerPool;

// How the save turns circle records into bytes: `circlesPerPart` circles a
// part, `partsPerWave` parts formatted together on the worker pool while the
// wave before is written, its parts in file order; two waves' bytes are held
// (about 20 MB) for any number of circles.
struct RecordWriting {
    std::size_t circlesPerPart = 4096;
    std::size_t partsPerWave = 32;
};

// Writes the records of every circle, in list order, through `write`: for
// each, the lines "circle:", the radius, x and y (FloatToStr's texts with
// the given separator), the colour, the fill ("-1" or "0") and the path,
// each line ended by CR LF (and an LF inside a path written as CR LF, as in
// text mode). `write` is called on any of the pool's threads, one call at a
// time. What it raises ends the writing at once and is raised here; nothing
// is written after it.
void WriteRecords(const std::deque<circle>& circles, char separator,
                  const std::function<void(const char* bytes, std::size_t size)>& write, WorkerPool& pool,
                  const RecordWriting& how = {});
