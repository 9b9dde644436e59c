/*
 * Turns circles into record text and back with the same writer and grammar that scene files use.
 * Reading goes line by line: TextLines feeds ReadRecord, which hands each field to a CheckedFields
 * for checking, and the first wrong entry raises an error, so no partial list is returned. The
 * grammar reads one line beyond each record to learn whether another follows, and the check after
 * the last record starts from that line.
 */
#include "editing/record_text.h"

#include "editing/circle_entries.h"
#include "editing/edit_error.h"
#include "scene/record_grammar.h"
#include "scene/saved_records.h"
#include "scene/scene_lines.h"
#include "text/conversions.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

namespace {

// The lines of the text, every CR dropped as a text-mode read drops it.
class TextLines {
public:
    // Only a view is kept, so the caller's text must outlive this object.
    explicit TextLines(std::string_view text) : rest_(text) {}

    // The characters taken, line end included; 0 at the end of the text.
    std::size_t Next(std::string_view& text) {
        // At the end `text` keeps its old value, so callers must test for 0 before they look at
        // it.
        if (rest_.empty()) {
            line_.clear();
            ended_ = true;
            return 0;
        }
        const std::size_t end = std::min(rest_.find('\n'), rest_.size());
        // An empty line still counts its line end and takes 1, which tells it from the end of the
        // text. A last line "ab" without a line end takes 2.
        const std::size_t taken = end == rest_.size() ? end : end + 1;
        line_.clear();
        for (const char c : rest_.substr(0, end))
            if (c != '\r')
                line_ += c;
        rest_.remove_prefix(taken);
        ++number_;
        // The view points into `line_` and holds only until the next call.
        text = line_;
        return taken;
    }
    bool Ended() const { return ended_; }
    std::size_t Number() const { return number_; }
    const std::string& Line() const { return line_; }

private:
    std::string_view rest_;
    std::string line_;
    std::size_t number_ = 0;
    bool ended_ = false;
};

// The fields of one record, checked as the entries are; a refusal names the record.
class CheckedFields {
public:
    explicit CheckedFields(std::size_t record) : record_(record) {}

    bool Radius(std::string_view text, double& value) const {
        return Checked([&] { value = ParseRadius(text); });
    }
    bool Coordinate(std::string_view text, double& value) {
        // The first coordinate of a record is X and the next Y, which is why each record needs a
        // fresh CheckedFields.
        const CircleField field = coordinates_++ == 0 ? CircleField::X : CircleField::Y;
        return Checked([&] { value = ParseCoordinate(field, text); });
    }
    bool Colour(std::string_view text, ::Colour& value) const {
        return Checked([&] {
            const std::optional<double> number = TryStrToFloat(text);
            const double truncated = number ? std::trunc(*number) : -1;
            // Written as a negated range so that NaN is refused too. 16777215.9 truncates to the
            // highest colour and passes, -0.5 becomes 0, and 16777216 is refused.
            if (!(truncated >= 0 && truncated <= 0xFFFFFF))
                ParseColour(text);  // raises the colour's message
            value = static_cast<::Colour>(truncated);
        });
    }
    bool Fill(std::string_view text, bool& value) const {
        return Checked([&] { value = ParseFill(text); });
    }
    void Path(const std::string& path) const {
        Checked([&] { CheckPath(path); });
    }

private:
    template <class Check>
    bool Checked(const Check& check) const {
        try {
            check();
        } catch (const EEditError& error) {
            throw EEditError("circle record " + std::to_string(record_) + ": " + error.Message());
        }
        return true;
    }

    std::size_t record_;
    int coordinates_ = 0;
};

}  // namespace

std::string RecordText(const Scene& scene, std::vector<std::size_t> places, WorkerPool& pool) {
    std::sort(places.begin(), places.end());
    std::deque<circle> chosen;
    // A place given twice yields two records, and one outside the list makes at() throw
    // std::out_of_range.
    for (const std::size_t place : places)
        chosen.push_back(scene.circles.at(place));
    std::string text;
    WriteRecords(chosen, DecimalSeparator(), [&](const char* bytes, std::size_t size) { text.append(bytes, size); },
                 pool);
    return text;
}

std::vector<circle> CirclesOfRecordText(std::string_view text) {
    TextLines lines(text);
    std::string_view line;
    std::size_t taken = lines.Next(line);
    // Each global line is followed by its value, which the loop body skips whatever it holds.
    if (taken != 0 && line == kHeader)
        for (taken = lines.Next(line); taken != 0 && line == kGlobalLine; taken = lines.Next(line))
            lines.Next(line);
    // The record line is taken here, so ReadRecord starts at the line after it.
    if (taken == 0 || line != kRecordLine)
        throw EEditError("the text holds no circle records");

    std::vector<circle> circles;
    RecordTally tally;
    for (RecordEnd end = RecordEnd::NextCircle; end == RecordEnd::NextCircle;) {
        CheckedFields fields(circles.size() + 1);
        circle c;
        const std::size_t pathLines = tally.pathLines;
        end = ReadRecord(lines, fields, c, tally);
        if (end == RecordEnd::NoCircle)
            throw EEditError("circle record " + std::to_string(circles.size() + 1) + " ends before its fill line");
        // The tally grows only when the record had a path line; without one there is no path to
        // check.
        if (tally.pathLines != pathLines)
            fields.Path(c.path);
        circles.push_back(std::move(c));
    }
    // The grammar has read the line after the last record: the end of the
    // text, or a line that may only be the first of empty ones to the end.
    while (!lines.Ended() && lines.Line().empty())
        lines.Next(line);
    if (!lines.Ended())
        throw EEditError("line " + std::to_string(lines.Number()) + " ('" + lines.Line() +
                         "') begins no circle record");
    return circles;
}
