#pragma once

// What the image tools put into an OCR request: the picture's path and name (never its bytes),
// the format by its extension, and options whose confidence threshold is always 0.5.
//
//   auto options = makeOCROptions(true, false, false, ocrEngineForKey("builtin"), "ch,en");
//   auto request = makeOCRRecognizeRequest(path, fileName, imageFormatForPath(path), options);

#include "brivanta/facade/image/ocr.pb.h"

#include <QString>

namespace tolvane {

constexpr double kOcrConfidenceThreshold = 0.5;

brivanta::facade::image::OCRRecognizeRequest makeOCRRecognizeRequest(
    const QString& filePath, const QString& filename, brivanta::facade::image::ImageFormat format,
    const brivanta::facade::image::OCROptions& options);

brivanta::facade::image::OCROptions makeOCROptions(bool detectOrientation, bool enableLayoutAnalysis,
                                                   bool enableTableRecognition,
                                                   brivanta::facade::image::OCREngineType engineType,
                                                   const QString& languages);

// ".jpg"/".jpeg" JPEG, ".png", ".webp", ".gif", ".bmp", ".tif"/".tiff" TIFF, else unspecified.
brivanta::facade::image::ImageFormat imageFormatForPath(const QString& path);
// "builtin", "paddle_server", "paddle_mobile"; any other key is AUTO.
brivanta::facade::image::OCREngineType ocrEngineForKey(const QString& key);

}  // namespace tolvane
