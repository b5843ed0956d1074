#pragma once

// The batch watermark page's file work: which files are images it takes (jpg, jpeg, png, webp),
// recursive folder scans and probing an image's size (the page probes a few at once on workers).
// Folder work runs off the UI thread; scans follow links but never enter a folder twice and stop
// at kMaxScannedFiles files.

#include "features/image_tools/presentation/pages/image_batch_watermark/batch_watermark_file.h"

#include <QStringList>

#include <optional>

namespace tolvane {

class WatermarkActions {
public:
    WatermarkActions() = delete;

    static constexpr int kMaxScannedFiles = 10000;
    static const QStringList& extensions();

    // Synchronous forms for the worker (and tests).
    static QStringList scanDirectoryForImagesNow(const QString& folder);
    static QStringList resolveDroppedPathsNow(const QStringList& paths);
    // The file's size as its upright picture has it, none when it is no picture it takes.
    static std::optional<BatchWatermarkFile> loadImageFileNow(const QString& path);
};

}  // namespace tolvane
