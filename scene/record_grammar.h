#pragma once

#include "geometry/Unit5.h"
#include "scene/scene_lines.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The circle record, written once for the two readers of a scene file: the
// line reader, whose lines come from the text stream and whose conversions
// raise the load's errors, and the fast path, whose lines and fields are
// taken only when they read plainly and which refuses everything else, so
// that the line reader reads it. The two differ only in what the fast path
// refuses, never in what they accept.
//
// A Lines source gives the next line: Next(text) returns the characters the
// read took, line end included (0 at the end of the file, or for a line the
// fast path refuses), and sets text to the line's text. A Fields policy
// converts a line's text into one field: Radius, Coordinate, Colour and Fill
// each return false when the fast path refuses the text (the line reader's
// raise instead).

// How a record ended.
enum class RecordEnd {
    // No circle: the file ended before the fill line (the record is dropped
    // and the list ends), or the fast path refused the record.
    NoCircle,
    // The circle is complete and the list ends with it: the file ended, or
    // the line after the path line is not "circle:".
    LastCircle,
    // The circle is complete and the "circle:" line of the next record has
    // been read.
    NextCircle,
};

// What the records' path lines add up to.
struct RecordTally {
    std::int32_t pathTotal = 0;
    std::size_t pathLines = 0;
    bool sawWord = false;  // a path line held text

    RecordTally& operator+=(const RecordTally& other) {
        pathTotal += other.pathTotal;
        pathLines += other.pathLines;
        sawWord = sawWord || other.sawWord;
        return *this;
    }
};

// Reads one record, after its "circle:" line, into the working circle c. A
// record without a path line leaves c.path as it stands: the path of the
// record before.
template <class Lines, class Fields>
RecordEnd ReadRecord(Lines& lines, Fields& fields, circle& c, RecordTally& tally) {
    std::string_view text;
    if (lines.Next(text) == 0 || !fields.Radius(text, c.radius))
        return RecordEnd::NoCircle;
    if (lines.Next(text) == 0 || !fields.Coordinate(text, c.centre.x))
        return RecordEnd::NoCircle;
    if (lines.Next(text) == 0 || !fields.Coordinate(text, c.centre.y))
        return RecordEnd::NoCircle;
    if (lines.Next(text) == 0 || !fields.Colour(text, c.colour))
        return RecordEnd::NoCircle;
    if (lines.Next(text) == 0 || !fields.Fill(text, c.fill))
        return RecordEnd::NoCircle;

    if (lines.Next(text) == 0)
        return RecordEnd::LastCircle;
    if (text == kRecordLine)
        return RecordEnd::NextCircle;
    c.path.assign(text.data(), text.size());
    ++tally.pathLines;
    tally.sawWord = tally.sawWord || !c.path.empty();
    const std::size_t taken = lines.Next(text);
    // The amount is what the read after the path line took, less one: 7 for
    // the next record's "circle:" line, 0 for an empty line, and the path's
    // own length at the end of the file. It is the count the mover and path
    // modes are chosen by (more than 3: path words), and saved files depend
    // on it: keep it as it is, although it is not the path's length.
    tally.pathTotal += static_cast<std::int32_t>(taken == 0 ? c.path.size() : taken - 1);
    return taken != 0 && text == kRecordLine ? RecordEnd::NextCircle : RecordEnd::LastCircle;
}
