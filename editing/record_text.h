#pragma once

// Circles as the text of their scene records, for the clipboard: what a
// scene file holds for them, which a text editor shows and another window
// pastes.

#include "geometry/Unit5.h"
#include "scene/scene.h"
#include "threads/worker_pool.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The records of the circles at `places`, in list order, exactly as a save
// writes them (CR LF line ends, the decimal separator in use), formatted on
// the pool as a save formats them.
std::string RecordText(const Scene& scene, std::vector<std::size_t> places, WorkerPool& pool);

// The circles of a record text, in order, each checked as an entry is (see
// circle_entries.h). The text may begin with a scene file's header and
// global lines, which are passed over; it ends after its last record, or
// with empty lines. LF and CR LF line ends read alike; a record without a
// path line has an empty path; a number reads as a scene file's does, the
// colour truncated toward zero. Raises EEditError:
//
//   "the text holds no circle records"
//   "circle record N ends before its fill line"
//   "line L ('TEXT') begins no circle record"
//   "circle record N: " and an entry's message ("radius 'abc' is not a ...")
//
// N counts the records from 1, L the lines of the text from 1.
std::vector<circle> CirclesOfRecordText(std::string_view text);
