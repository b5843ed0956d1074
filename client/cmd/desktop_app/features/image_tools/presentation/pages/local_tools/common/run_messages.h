#pragma once

// The texts a one-image editor shows when its run ends: where the new file went, and the error
// as the run reported it.
//
//   feedback.success(savedToFileMessage(result.outputPath), {.title = ...});
//   feedback.error(tr("image_tools.crop.failed", ..., {{"error", exceptionText(result.error)}}));

#include <QString>

#include <optional>

namespace tolvane {

// "已保存到 <file name>" in the user's language.
QString savedToFileMessage(const std::optional<QString>& outputPath);
// The error with the "Exception: " lead the editors' failure messages carry.
QString exceptionText(const std::optional<QString>& error);

}  // namespace tolvane
