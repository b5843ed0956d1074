#pragma once

// Quarter turns and mirrors of a GIF in its own palettes and indices. Both only move pixels, so
// each frame keeps every colour, its transparency, delay and disposal, and nothing is quantised
// again; the frames' rectangles move with the screen. Same order as ImageRotateService: the turn
// clockwise first, then the left-right and then the top-bottom mirror.
//
//   if (auto turned = quarterTurned(*readIndexedGif(bytes), 90, false, false)) bytes = writeIndexedGif(*turned);

#include "core/image_codec/encoding/gif_writer.h"

#include <optional>

namespace tolvane {

// Absent when a frame reaches beyond the screen (its turned place could not be written).
std::optional<IndexedGif> quarterTurned(const IndexedGif& gif, int rotation, bool flipHorizontal, bool flipVertical);

}  // namespace tolvane
