#pragma once

// What an image tool tells the user of a file its decoders could not read: the bound it passed
// (too large, too many frames) or, for anything else, that the picture cannot be read, in the
// tables' words. The decoder's own text is English whatever the language, so it goes to the log.
//
//   } catch (const RasterDecodeError& error) {
//       return failed(undecodableImageText(error, logger()));

#include "core/image_codec/raster/raster_image.h"
#include "core/log/tagged_logger.h"

#include <QString>

namespace tolvane {

QString undecodableImageText(const RasterDecodeError& error, const TaggedLogger& log);

}  // namespace tolvane
