#pragma once

// Reads a GIF as palettes and indices (giflib), the form that `writeIndexedGif` writes back
// unchanged in colour. Absent for bytes that are not a readable GIF, and for one whose screen
// passes the frame bounds of the picture reader, with a frame larger than its screen, or with
// frames whose indices together pass the raster budget: all are refused from the records, before
// anything is allocated for the frames.

#include "core/image_codec/encoding/gif_writer.h"

#include <QByteArray>

#include <optional>

namespace tolvane {

std::optional<IndexedGif> readIndexedGif(const QByteArray& bytes);

}  // namespace tolvane
