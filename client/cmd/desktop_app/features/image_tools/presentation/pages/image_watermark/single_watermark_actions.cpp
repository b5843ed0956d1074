/*
 * Searches dropped paths for the first acceptable image and hands it to a page. The search touches
 * the disk, so selectFirstImage sends it to a worker and warns or selects the file only after it
 * comes back.
 */
#include "features/image_tools/presentation/pages/image_watermark/single_watermark_actions.h"

#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/tool_pages/one_file_tool_page.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace tolvane {

PickedImage pickedImageAt(const QString& path)
{
    // Without a slash lastIndexOf gives −1, so the name starts at 0 and is the whole path;
    // "C:/pics/a.png" gives "a.png".
    return {path.mid(path.lastIndexOf(QLatin1Char('/')) + 1), path};
}

QCoro::Task<void> selectFirstImage(OneFileToolPage& page, QStringList paths, QString noneFound, ImageFormats accepted)
{
    // The page may be destroyed while the worker searches, so after the wait it is reached only
    // through this pointer.
    QPointer<OneFileToolPage> self(&page);
    QCoro::Task<std::optional<PickedImage>> resolving =
        runOnWorker([paths, accepted] { return SingleWatermarkActions::resolveDroppedPathsNow(paths, accepted); });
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

std::optional<PickedImage> SingleWatermarkActions::firstImageInFolderNow(const QString& folder, const ImageFormats& accepted)
{
    // Unsorted, so the first image is the first the file system lists, not the first by name.
    // Subfolders are not searched, and a folder that cannot be read lists nothing.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        if (accepted.accepts(entry.filePath())) {
            return pickedImageAt(entry.filePath());
        }
    }
    return std::nullopt;
}

std::optional<PickedImage> SingleWatermarkActions::resolveDroppedPathsNow(const QStringList& paths, const ImageFormats& accepted)
{
    for (const QString& path : paths) {
        const QFileInfo info(path);
        // The isFile test leaves a folder named "x.png" to the search below. A folder without an
        // image does not end the loop: "notes.txt", an empty folder, then "a.png" gives "a.png".
        if (info.isFile() && accepted.accepts(path)) {
            return pickedImageAt(path);
        }
        if (info.isDir()) {
            if (auto found = firstImageInFolderNow(path, accepted)) {
                return found;
            }
        }
    }
    return std::nullopt;
}

}  // namespace tolvane
