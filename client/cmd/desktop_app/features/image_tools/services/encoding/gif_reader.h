#pragma once

// Reads a GIF as palettes and indices (giflib), the form that `writeIndexedGif` writes back
// unchanged in colour. Absent for bytes that are not a readable GIF.

#include "features/image_tools/services/encoding/gif_writer.h"

#include <QByteArray>

#include <optional>

namespace tolvane {

std::optional<IndexedGif> readIndexedGif(const QByteArray& bytes);

}  // namespace tolvane
