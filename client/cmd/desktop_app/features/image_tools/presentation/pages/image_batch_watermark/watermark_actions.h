#pragma once

// The batch watermark page's file work: which files are images it takes (jpg, jpeg, png, webp),
// recursive folder scans, probing an image's size, and the calls into the watermark service.
// Folder work runs off the UI thread; scans follow links but never enter a folder twice and stop
// at kMaxScannedFiles files.

#include "features/image_tools/presentation/pages/image_batch_watermark/batch_watermark_file.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_settings.h"
#include "features/image_tools/services/watermark/image_watermark_service.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <optional>

namespace tolvane {

class WatermarkActions {
public:
    WatermarkActions() = delete;

    static constexpr int kMaxScannedFiles = 10000;
    static const QStringList& extensions();

    static bool isAcceptableImage(const QString& path);
    // Synchronous forms for the worker (and tests).
    static QStringList scanDirectoryForImagesNow(const QString& folder);
    static QStringList resolveDroppedPathsNow(const QStringList& paths);
    static std::optional<BatchWatermarkFile> loadImageFileNow(const QString& path);

    static QCoro::Task<QStringList> scanDirectoryForImages(QString folder);
    static QCoro::Task<QStringList> resolveDroppedPaths(QStringList paths);
    static QCoro::Task<std::optional<BatchWatermarkFile>> loadImageFile(QString path);

    static QCoro::Task<ImageWatermarkResult> applyTextWatermark(BatchWatermarkFile file, WatermarkSettings settings,
                                                                WatermarkPosition position,
                                                                std::optional<QString> outputPath);
    static QCoro::Task<ImageWatermarkResult> applyImageWatermark(BatchWatermarkFile file, WatermarkSettings settings,
                                                                 WatermarkPosition position,
                                                                 std::optional<QString> outputPath);
};

}  // namespace tolvane
