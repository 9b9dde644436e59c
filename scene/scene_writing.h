#pragma once

// A scene written as "Save" writes it: the header, the three global pairs
// (the window colour as a plain colour, the second global, the number of
// movers) and every circle's record, each line ended by CR LF.

#include "scene/saved_records.h"
#include "scene/scene.h"

#include <cstddef>
#include <functional>
#include <string>

// The header and the three global pairs.
std::string SceneHead(const Scene& scene);

// The whole file through `write`, the records formatted with the given
// decimal separator on the worker pool as WriteRecords does (`write` is
// called one call at a time, on any of the pool's threads).
void WriteScene(const Scene& scene, char separator,
                const std::function<void(const char* bytes, std::size_t size)>& write,
                const RecordWriting& how = {});
