#pragma once

// A scene written as "Save" writes it: the header, the three global pairs
// (the window colour as a plain colour, the second global, the number of
// movers), a fourth pair with the scene's mode where the reload would
// otherwise move the other way (scene/scene_mode.h), and every circle's
// record, each line ended by CR LF.

#include "scene/saved_records.h"
#include "scene/scene.h"

#include <cstddef>
#include <functional>
#include <string>

// The header and the global pairs, the records' numbers to be written with
// the decimal separator `separator`.
std::string SceneHead(const Scene& scene, char separator, WorkerPool& pool);

// The whole file through `write`, the records formatted with the given
// decimal separator on the worker pool as WriteRecords does (`write` is
// called one call at a time, on any of the pool's threads).
void WriteScene(const Scene& scene, char separator,
                const std::function<void(const char* bytes, std::size_t size)>& write, WorkerPool& pool,
                const RecordWriting& how = {});

// The whole file's bytes, as a picture carries them.
std::string SceneText(const Scene& scene, char separator, WorkerPool& pool);
