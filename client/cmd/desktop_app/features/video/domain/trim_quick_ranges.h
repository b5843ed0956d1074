#pragma once

// The trim page's quick buttons: a new (start, end) for the video's total length.
//
//   trimQuickRange(TrimQuickRange::first30s, 25.5 s);   // (0, 25 s): whole seconds
//   trimQuickRange(TrimQuickRange::all, 25.5 s);        // (0, 25.5 s): exact

#include "features/video/domain/video_format_utils.h"

#include <utility>

namespace tolvane::video_tools {

enum class TrimQuickRange { first10s, first30s, first1m, last30s, all };

std::pair<Micros, Micros> trimQuickRange(TrimQuickRange range, Micros total);

}  // namespace tolvane::video_tools
