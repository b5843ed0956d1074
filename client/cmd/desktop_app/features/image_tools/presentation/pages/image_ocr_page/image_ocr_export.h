#pragma once

// What the image OCR page exports and where: the text itself, or the result's JSON with a
// two-space indent; next to the image or in the custom folder. Also its line count of a text.

#include "features/vision/domain/image_ocr_result.h"

#include <QString>

#include <optional>

namespace tolvane {

// "json": the result's map (or just "text" and "totalChars" without a result); else the text.
QString formatImageOcrExportContent(const QString& format, const QString& text, const std::optional<ImageOcrResult>& result);
// "same": the image's folder; otherwise the custom folder as it is (possibly empty).
QString imageOcrOutputDirectory(const QString& customFolder, const QString& imagePath, const QString& location);
// Non-blank lines of the trimmed text.
int countImageOcrLines(const QString& text);

}  // namespace tolvane
