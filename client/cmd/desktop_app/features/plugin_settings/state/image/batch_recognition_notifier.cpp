/*
 * Holds the image list, options and progress of a batch OCR run; the recognition itself is driven
 * from outside through startProcessing, updateProgress and endProcessing. Each change copies the
 * state, edits the copy and hands it to publish, which raises the revision. The copies share their
 * image items through pointers, so an edit to an item shows in older states too.
 * imageItemsFromFilesNow loads files into items that addImages can then list.
 */
#include "features/plugin_settings/state/image/batch_recognition_notifier.h"

#include "core/image_codec/raster/raster_image.h"

#include "core/file/utils/bounded_file_read.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSet>

namespace tolvane {

void BatchRecognitionNotifier::publish(BatchRecognitionState next)
{
    // The revision is taken from the current state, whatever the copy holds. It makes states
    // differ even when only a shared item's contents changed, which comparing pointers would miss.
    next.revision = state().revision + 1;
    setState(std::move(next));
}

void BatchRecognitionNotifier::updateOptions(OcrRecognitionOptions options)
{
    BatchRecognitionState next = state();
    next.uiOptions = std::move(options);
    publish(std::move(next));
}

void BatchRecognitionNotifier::updateBatchParams(std::optional<bool> continueOnError, std::optional<bool> preserveOrder)
{
    BatchRecognitionState next = state();
    // An absent argument keeps the present value, so one flag can be changed alone.
    next.continueOnError = continueOnError.value_or(next.continueOnError);
    next.preserveOrder = preserveOrder.value_or(next.preserveOrder);
    publish(std::move(next));
}

void BatchRecognitionNotifier::addImages(const QList<ImageItemPtr>& items)
{
    QSet<QString> listed;
    for (const ImageItemPtr& item : state().images) {
        listed.insert(item->path);
    }
    BatchRecognitionState next = state();
    bool added = false;
    for (const ImageItemPtr& item : items) {
        if (!listed.contains(item->path)) {
            // Recording the path here also drops repeats within the incoming list. Paths are
            // compared as exact strings, so two spellings of one file count as two images.
            listed.insert(item->path);
            next.images.append(item);
            added = true;
        }
    }
    // When every item was already listed, nothing is published and the revision stays as it was.
    if (added) {
        publish(std::move(next));
    }
}

void BatchRecognitionNotifier::removeImage(int index)
{
    if (index < 0 || index >= state().images.size()) {
        return;
    }
    BatchRecognitionState next = state();
    next.images.removeAt(index);
    // Keeps the selection on the same image: with 3 selected, removing 1 moves it to 2, removing 3
    // leaves -1 for none, and removing 5 changes nothing.
    if (next.selectedIndex == index) {
        next.selectedIndex = -1;
    } else if (index < next.selectedIndex) {
        --next.selectedIndex;
    }
    publish(std::move(next));
}

void BatchRecognitionNotifier::clearImages()
{
    // Starting from a copy keeps the options, batch flags and processing flag; only the list,
    // selection and progress are reset.
    BatchRecognitionState next = state();
    next.images.clear();
    next.selectedIndex = -1;
    next.progress = 0;
    next.completedCount = 0;
    publish(std::move(next));
}

void BatchRecognitionNotifier::selectImage(int index)
{
    BatchRecognitionState next = state();
    next.selectedIndex = index;
    publish(std::move(next));
}

void BatchRecognitionNotifier::startProcessing()
{
    BatchRecognitionState next = state();
    // Clears the outcome of an earlier run in the shared items themselves, so old results do not
    // appear beside the new progress.
    for (const ImageItemPtr& item : next.images) {
        item->status = ImageItemStatus::pending;
        item->result.reset();
        item->error.reset();
    }
    next.isProcessing = true;
    next.progress = 0;
    next.completedCount = 0;
    publish(std::move(next));
}

void BatchRecognitionNotifier::updateProgress(int completedCount, double progress)
{
    BatchRecognitionState next = state();
    next.completedCount = completedCount;
    next.progress = progress;
    publish(std::move(next));
}

void BatchRecognitionNotifier::endProcessing()
{
    // Progress and the completed count are left as they are, so the page can still show how far
    // the run got.
    BatchRecognitionState next = state();
    next.isProcessing = false;
    publish(std::move(next));
}

void BatchRecognitionNotifier::notifyStateChanged()
{
    // For callers that edited an item in place: the same state goes out under a new revision.
    publish(state());
}

const NotifierProvider<BatchRecognitionNotifier> batchRecognitionProvider{
    "batchRecognitionProvider", [](Ref&) { return std::make_unique<BatchRecognitionNotifier>(); }};

const QStringList& ocrImageExtensions()
{
    // Lower case and without dots, so a file suffix has to be brought to that form before it is
    // looked up.
    static const QStringList extensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
        QStringLiteral("bmp"), QStringLiteral("tiff"), QStringLiteral("tif"), QStringLiteral("webp"), QStringLiteral("gif")};
    return extensions;
}

// Reads each file in the calling thread, holding its full bytes in the item. Files that cannot be
// read are left out, and only oversized ones are reported, by file name, when tooLarge is not
// null.
QList<ImageItemPtr> imageItemsFromFilesNow(const QStringList& paths, int firstNumber, QStringList* tooLarge)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QList<ImageItemPtr> items;
    int number = firstNumber;
    for (const QString& path : paths) {
        QByteArray bytes;
        try {
            bytes = readFileBounded(path, kRasterFileBytesLimit);
        } catch (const FileTooLargeError&) {
            if (tooLarge) {
                tooLarge->append(QFileInfo(path).fileName());
            }
            continue;
        } catch (const FileSystemError&) {
            continue;
        }
        auto item = std::make_shared<ImageItem>();
        // One timestamp serves the whole call, so the number tells its items apart. It advances
        // only for files that were read: from 5, with the second of three too large, the ids end
        // in _5 and _6.
        item->id = QStringLiteral("%1_%2").arg(now).arg(number++);
        item->name = QFileInfo(path).fileName();
        item->path = path;
        item->bytes = std::move(bytes);
        items.append(item);
    }
    return items;
}

} // namespace tolvane
