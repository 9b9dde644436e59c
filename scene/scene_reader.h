#pragma once

#include "geometry/Unit5.h"
#include "io/text_stream.h"
#include "scene/plain_records.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <string>
#include <vector>

// Reads one line of a scene file from the stream: at most kLineBound
// characters into lineBuffer (room for kLineBound + 1), up to and with the
// first LF; workText gets them without the last, which is the LF of a
// normal line and the character at which a long line is split (a last line
// without a line end keeps all its characters). Returns the number of
// characters the read took, 0 at the end of the file.
std::size_t ReadSceneLineInto(TextStream& stream, char* lineBuffer, std::string& workText);

// What the reading of a scene file gives, to be applied to the window.
struct SceneRead {
    // The first line was the header; only then is the rest below read.
    bool headerMatched = false;
    std::deque<circle> circles;
    // The global texts in file order, at most ten.
    std::vector<std::string> globals;
    std::int32_t pathTotal = 0;
    // The working circle as the last record left it.
    circle current;
    // The text of the last line read, and the characters the last read took.
    std::string workText;
    std::string lastRead;
    // The line of each global text read, counted from 1.
    std::vector<std::size_t> globalLines;
    // What stopped the reading (a conversion error, memory running out);
    // what was read before it is kept above. A record's field that raised
    // is placed as "line 12: the radius of circle 3".
    std::exception_ptr error;
    std::string errorPlace;
};

// Reads the scene file open in `stream` up to the line that ends its
// circle list: the header, the global texts and the circle records, each
// record read into the working circle, which starts as `current` with an
// empty path. `fallback` is the value of a coordinate that is no number. The
// fast path reads its parts on the pool.
SceneRead ReadScene(TextStream& stream, const circle& current, double fallback, WorkerPool& pool,
                    FastPath fastPath = {});
