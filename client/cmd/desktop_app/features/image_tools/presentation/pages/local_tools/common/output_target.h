#pragma once

// Where the one-image editors write: beside the input, or in the chosen folder for "custom".
//
//   const QString path = suffixedOutputPath(input, "_cropped", outputFolderFor(location, folder, input));

#include "core/file/output/output_name.h"

#include <QString>

#include <optional>

namespace tolvane {

// The chosen folder when `location` is "custom" and one was chosen, else the input's own folder.
QString outputFolderFor(const QString& location, const QString& customFolder, const QString& inputPath);
// Why the suffix typed in a form cannot be joined into an output name (it would leave the output
// folder or hold a control character), in the user's language; nothing when it can.
std::optional<QString> outputSuffixProblem(const QString& suffix);

}  // namespace tolvane
