#pragma once

// The reason a user is shown for a picture that the decoders refuse by one of their bounds: a
// frame too wide, too tall or too large, frames that together pass the memory budget, or more
// frames than a decoder keeps. None for any other decode failure, which each tool words as a file
// it cannot read.
//
//   } catch (const RasterDecodeError& error) {
//       return failed(rasterRefusalText(error).value_or(cannotParseText()));

#include "core/image_codec/raster/raster_image.h"

#include <QSize>
#include <QString>

#include <optional>

namespace tolvane {

std::optional<QString> rasterRefusalText(const RasterDecodeError& error);

// The memory budget's refusal of `frames` frames of `canvas` (one: a still picture).
QString overBudgetText(qint64 frames, QSize canvas);

}  // namespace tolvane
