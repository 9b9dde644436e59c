#pragma once

#include <cstddef>

// The fixed lines of a scene file and the bound of one line read.
constexpr char kHeader[] = "KIRO C++v.1";
constexpr char kGlobalLine[] = "global";
constexpr char kRecordLine[] = "circle:";
// One read takes at most this many characters; a longer line is split.
constexpr std::size_t kLineBound = 49;
