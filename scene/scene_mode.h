#pragma once

// Which way a scene moves, and the global pair that keeps it so across a save
// and a reload. A load chooses path words when the count its path lines add
// up to is above 3 (the count is not the paths' length: a saved file's
// records before the last add 7 each). Where that count of a saved file
// would choose the other way than the scene moves, the save writes a fourth
// global pair, "movers" or "paths", and the reload goes by it.

#include "geometry/Unit5.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

class WorkerPool;

constexpr char kMoversMode[] = "movers";
constexpr char kPathsMode[] = "paths";

// The count a file saved from these circles gives when it is loaded again,
// decimal separator `separator`.
std::int32_t PathTotalOnReload(const std::deque<circle>& circles, char separator, WorkerPool& pool);

// The fourth global text a save of these circles needs so that the reload
// moves as a scene of this pathTotal does; none when the count alone does.
std::optional<std::string> ModePairFor(const std::deque<circle>& circles, std::int32_t pathTotal, char separator,
                                       WorkerPool& pool);

// pathTotal as a load leaves it: the count of its path lines, or what the
// fourth global text it read names ("movers": 0; "paths": the count, but at
// least 4).
std::int32_t PathTotalByMode(std::int32_t count, const std::string* fourthGlobal);
