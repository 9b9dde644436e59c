#pragma once

// A scene file read into a scene: the reading, the body applied, then the
// three global steps (the window colour, the second global, the movers).

#include "io/text_stream.h"
#include "scene/scene.h"
#include "scene/scene_reader.h"

#include <string>

// Applies the body of a file whose header matched: the circles, the global
// texts read (the later ones an earlier file left stay), pathTotal (the count
// of the path lines, or what a fourth global pair "movers" or "paths" of the
// file names) and the working circle.
void LoadScene(Scene& scene, SceneRead& read);

// The load with `file` open: the file read and closed, then the list emptied,
// workText and lineBuffer left as the last line read left them, the body
// applied when the header matched; then an error of the reading is raised,
// and otherwise the first three global texts give windowColour,
// secondGlobal and moverCount, in that order (a text that does not convert
// raises, and the steps after it do not run). Memory running out while the
// file is read is no fault of the file: the scene is left whole, as it was
// before the load, and std::bad_alloc is raised.
//
// An error is placed in the file (Exception::Where) under `shownName`: the
// line and field of a record that raised ("rings.kro, line 12: the radius of
// circle 3", circles counted from 0 as path words count them), the line of
// the global text a step converted, or, for a file whose first line is not
// the header, that it is not a scene.
void LoadOpenScene(Scene& scene, TextStream& file, const std::string& shownName, WorkerPool& pool,
                   FastPath fastPath = {});
