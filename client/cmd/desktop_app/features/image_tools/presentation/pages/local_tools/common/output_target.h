#pragma once

// Where the one-image editors write: beside the input, or in the chosen folder for "custom".
//
//   const QString path = suffixedOutputPath(outputFolderFor(location, folder, input), input, "_cropped");

#include <QString>

namespace tolvane {

// The chosen folder when `location` is "custom" and one was chosen, else the input's own folder.
QString outputFolderFor(const QString& location, const QString& customFolder, const QString& inputPath);
// "<folder>/<stem><suffix><extension>" of the input's file name (no extension when it has none).
QString suffixedOutputPath(const QString& folder, const QString& inputPath, const QString& suffix);

}  // namespace tolvane
