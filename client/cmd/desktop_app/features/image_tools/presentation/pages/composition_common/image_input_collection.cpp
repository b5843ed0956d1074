/*
 * Turns picked files, a picked folder or dropped paths into a list of images for the page's add
 * callback. Folders and drops share addFound, which searches the disk on a worker and then awaits
 * add with the result. The functions ending in Now do that search and block while it lasts, so
 * they belong on the worker. After a wait, the coroutines here check that the owner still exists
 * before they go on.
 */
#include "features/image_tools/presentation/pages/composition_common/image_input_collection.h"

#include "core/platform/file_picker/file_picker.h"
#include "features/image_tools/services/formats/image_formats.h"

#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/file/paths/linked_folder_scan.h"

#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <algorithm>

namespace tolvane {

bool ImageInputCollection::isAccepted(const QString& path, const QStringList& extensions)
{
    return hasExtensionIn(path, extensions);
}

// The file limit is given to the walk itself, so the sort only orders what the walk returned.
QStringList ImageInputCollection::scanFolderNow(const QString& folder, const QStringList& extensions)
{
    QStringList found = scanFolderFollowingLinks(
        folder, [&extensions](const QString& path) { return isAccepted(path, extensions); },
        {.maxFiles = kMaxScannedFiles});
    // QString's operator< compares UTF-16 code units, as the order asks.
    std::sort(found.begin(), found.end());
    return found;
}

// Keeps the order of the drop and the first mention of each path. Dropping /p/b.png and then the
// folder /p with a.png and b.png gives /p/b.png, /p/a.png. Paths are compared as exact strings, so
// two spellings of one file would both stay.
QStringList ImageInputCollection::resolveDroppedPathsNow(const QStringList& paths, const QStringList& extensions)
{
    QStringList result;
    QSet<QString> seen;
    const auto take = [&](const QString& path) {
        if (!seen.contains(path)) {
            seen.insert(path);
            result.append(path);
        }
    };
    for (const QString& path : paths) {
        const QFileInfo info(path);
        // Folders are tested first, so one named x.png is searched and not taken as an image. A
        // path that is neither a folder nor a file, such as one deleted meanwhile, is skipped.
        if (info.isDir()) {
            for (const QString& found : scanFolderNow(path, extensions)) {
                take(found);
            }
        } else if (info.isFile() && isAccepted(path, extensions)) {
            take(path);
        }
    }
    return result;
}

QCoro::Task<void> ImageInputCollection::addPicked(std::shared_ptr<FilePicker> picker, QWidget* owner,
                                                  QStringList extensions, AddImages add)
{
    return pickFilesInto(std::move(picker), owner, std::move(extensions), std::move(add));
}

QCoro::Task<void> ImageInputCollection::addFromPickedFolder(std::shared_ptr<FilePicker> picker, QWidget* owner,
                                                            AppFeedbackNotifier& feedback, QStringList extensions,
                                                            AddImages add)
{
    // Calls the overload that takes a scan function. The extensions are captured by value because
    // the scan runs later, on a worker, after this function has returned.
    return addFromPickedFolder(
        std::move(picker), owner, feedback, [extensions](const QString& folder) { return scanFolderNow(folder, extensions); },
        std::move(add));
}

QCoro::Task<void> ImageInputCollection::addDropped(QStringList paths, QWidget* owner, QStringList extensions,
                                                   AddImages add)
{
    // The empty onNone means a drop without usable images ends silently, unlike a picked folder,
    // which warns.
    return addFound(owner, [paths, extensions] { return resolveDroppedPathsNow(paths, extensions); }, {}, std::move(add));
}

QCoro::Task<void> ImageInputCollection::addFromPickedFolder(std::shared_ptr<FilePicker> picker, QWidget* owner,
                                                            AppFeedbackNotifier& feedback,
                                                            std::function<QStringList(const QString& folder)> scan, AddImages add)
{
    QPointer<QWidget> alive(owner);
    QCoro::Task<std::optional<QString>> picking = askFolder(std::move(picker), owner);
    const std::optional<QString> folder = co_await std::move(picking);
    // No answer from the dialog ends here without a warning; only a folder that was searched and
    // gave nothing gets one.
    if (!alive || !folder) {
        co_return;
    }
    // Holds feedback by reference across the search. addFound calls this only while the owner
    // exists, so feedback has to live at least as long as the owner.
    const auto warn = [&feedback] {
        feedback.warning(tolvane::tr(QStringLiteral("image_tools.common.folder_no_images"),
                                     QStringLiteral("文件夹中没有找到支持的图片文件")));
    };
    QCoro::Task<void> adding = addFound(owner, [scan, chosen = *folder] { return scan(chosen); }, warn, std::move(add));
    co_await std::move(adding);
}

QCoro::Task<void> ImageInputCollection::addFound(QWidget* owner, FindImages find, std::function<void()> onNone, AddImages add)
{
    QPointer<QWidget> alive(owner);
    QCoro::Task<QStringList> finding = runOnWorker(std::move(find));
    const QStringList found = co_await std::move(finding);
    // Checked before both onNone and add, since either may use the page that owner stands for.
    if (!alive) {
        co_return;
    }
    // add is never called with an empty list from here, so it needs no case for one on this path.
    if (found.isEmpty()) {
        if (onNone) {
            onNone();
        }
        co_return;
    }
    // Awaited, so the caller's task finishes only once the page has taken the images in.
    QCoro::Task<void> adding = add(found);
    co_await std::move(adding);
}

}  // namespace tolvane
