#pragma once

#include <QString>

namespace tolvane {

// The media type of an image file by its extension, any case; unknown extensions count as PNG.
QString imageMimeTypeForExtension(const QString& extension);

}  // namespace tolvane
