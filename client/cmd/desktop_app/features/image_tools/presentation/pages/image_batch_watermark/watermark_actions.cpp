#include "features/image_tools/presentation/pages/image_batch_watermark/watermark_actions.h"

#include "core/image_codec/raster/raster_image.h"

#include "core/async/run_on_worker.h"
#include "core/file/output/output_name.h"
#include "core/file/paths/linked_folder_scan.h"
#include "core/log/tagged_logger.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <functional>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("BatchWatermark"));
    return log;
}

}  // namespace

const QStringList& WatermarkActions::extensions()
{
    static const QStringList list = {"jpg", "jpeg", "png", "webp"};
    return list;
}

bool WatermarkActions::isAcceptableImage(const QString& path)
{
    const QString extension = OutputName::of(path).extension;
    return !extension.isEmpty() && extensions().contains(extension.mid(1).toLower());
}

QStringList WatermarkActions::scanDirectoryForImagesNow(const QString& folder)
{
    return scanFolderFollowingLinks(
        folder, [](const QString& path) { return isAcceptableImage(path); }, {.maxFiles = kMaxScannedFiles});
}

QStringList WatermarkActions::resolveDroppedPathsNow(const QStringList& paths)
{
    QStringList found;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            found.append(scanDirectoryForImagesNow(path));
        } else if (info.isFile() && isAcceptableImage(path)) {
            found.append(path);
        }
    }
    return found;
}

std::optional<BatchWatermarkFile> WatermarkActions::loadImageFileNow(const QString& path)
{
    try {
        const RasterImage image = decodeRasterFile(path);
        BatchWatermarkFile file;
        file.path = path;
        file.name = baseNameOf(path);
        file.width = image.width();
        file.height = image.height();
        return file;
    } catch (const std::exception& error) {
        logger().d(QStringLiteral("无法解析图片: %1, 错误: %2").arg(path, QString::fromUtf8(error.what())));
        return std::nullopt;
    }
}

QCoro::Task<std::optional<BatchWatermarkFile>> WatermarkActions::loadImageFile(QString path)
{
    QCoro::Task<std::optional<BatchWatermarkFile>> loading = runOnWorker([path] { return loadImageFileNow(path); });
    co_return co_await std::move(loading);
}

}  // namespace tolvane
