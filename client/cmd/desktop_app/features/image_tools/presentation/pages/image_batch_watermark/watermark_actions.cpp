#include "features/image_tools/presentation/pages/image_batch_watermark/watermark_actions.h"

#include "core/picture/shown_picture.h"

#include "core/file/output/output_name.h"
#include "core/file/paths/linked_folder_scan.h"
#include "core/log/tagged_logger.h"

#include <QFileInfo>

namespace tolvane {

namespace {

// The box a file is decoded into to check it.
constexpr int kProbeSide = 64;

const TaggedLogger& watermarkActionsLogger()
{
    static const TaggedLogger log(QStringLiteral("BatchWatermark"));
    return log;
}

bool isAcceptableImage(const QString& path)
{
    const QString extension = OutputName::of(path).extension;
    return !extension.isEmpty() && WatermarkActions::extensions().contains(extension.mid(1).toLower());
}

}  // namespace

const QStringList& WatermarkActions::extensions()
{
    static const QStringList list = {"jpg", "jpeg", "png", "webp"};
    return list;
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
    // Decoded small, which a JPEG does at an eighth of its size: that it decodes and the size of
    // its upright picture are what the list needs; the run decodes it whole.
    QSize upright;
    const QImage probe =
        readShownPicture(path, {.box = {kProbeSide, kProbeSide}, .allocationLimitMb = kPictureAllocationLimitMb}, &upright);
    if (probe.isNull() || !upright.isValid()) {
        watermarkActionsLogger().d(QStringLiteral("无法解析图片: %1").arg(path));
        return std::nullopt;
    }
    BatchWatermarkFile file;
    file.path = path;
    file.name = baseNameOf(path);
    file.width = upright.width();
    file.height = upright.height();
    return file;
}

}  // namespace tolvane
