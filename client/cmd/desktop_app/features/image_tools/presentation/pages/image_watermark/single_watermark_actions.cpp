#include "features/image_tools/presentation/pages/image_watermark/single_watermark_actions.h"

#include "features/image_tools/presentation/pages/watermark_common/watermark_requests.h"
#include "features/image_tools/services/formats/image_formats.h"

#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/tool_pages/one_file_tool_page.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace tolvane {

PickedImage pickedImageAt(const QString& path)
{
    return {path.mid(path.lastIndexOf(QLatin1Char('/')) + 1), path};
}

QCoro::Task<void> selectFirstImage(OneFileToolPage& page, QStringList paths, QString noneFound)
{
    QPointer<OneFileToolPage> self(&page);
    QCoro::Task<std::optional<PickedImage>> resolving = SingleWatermarkActions::resolveDroppedPaths(paths);
    const std::optional<PickedImage> found = co_await std::move(resolving);
    if (!self) {
        co_return;
    }
    if (!found) {
        self->feedback().warning(noneFound);
        co_return;
    }
    QCoro::Task<void> selecting = self->selectFile(found->path);
    co_await std::move(selecting);
}

const ImageFormats& SingleWatermarkActions::formats()
{
    static const ImageFormats formats{{"JPG", "PNG", "WebP", "GIF", "BMP"}};
    return formats;
}

const QStringList& SingleWatermarkActions::extensions()
{
    static const QStringList list = formats().extensions();
    return list;
}

bool SingleWatermarkActions::isAcceptableImage(const QString& path)
{
    return hasExtensionIn(path, extensions());
}

std::optional<PickedImage> SingleWatermarkActions::firstImageInFolderNow(const QString& folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        if (isAcceptableImage(entry.filePath())) {
            return pickedImageAt(entry.filePath());
        }
    }
    return std::nullopt;
}

std::optional<PickedImage> SingleWatermarkActions::resolveDroppedPathsNow(const QStringList& paths)
{
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isFile() && isAcceptableImage(path)) {
            return pickedImageAt(path);
        }
        if (info.isDir()) {
            if (auto found = firstImageInFolderNow(path)) {
                return found;
            }
        }
    }
    return std::nullopt;
}

QCoro::Task<std::optional<PickedImage>> SingleWatermarkActions::resolveDroppedPaths(QStringList paths)
{
    QCoro::Task<std::optional<PickedImage>> resolving = runOnWorker([paths] { return resolveDroppedPathsNow(paths); });
    co_return co_await std::move(resolving);
}

QCoro::Task<std::optional<PickedImage>> SingleWatermarkActions::firstImageInFolder(QString folder)
{
    QCoro::Task<std::optional<PickedImage>> listing = runOnWorker([folder] { return firstImageInFolderNow(folder); });
    co_return co_await std::move(listing);
}

QCoro::Task<ImageWatermarkResult> SingleWatermarkActions::applyTextWatermark(WatermarkSettings settings, QString inputPath,
                                                                             WatermarkPosition position,
                                                                             std::optional<QString> outputPath)
{
    return addTextWatermarkFor(settings, inputPath, position, outputPath);
}

QCoro::Task<ImageWatermarkResult> SingleWatermarkActions::applyImageWatermark(WatermarkSettings settings, QString inputPath,
                                                                              WatermarkPosition position,
                                                                              std::optional<QString> outputPath)
{
    return addImageWatermarkFor(settings, inputPath, position, outputPath);
}

}  // namespace tolvane
