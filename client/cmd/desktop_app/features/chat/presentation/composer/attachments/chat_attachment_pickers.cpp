/*
 * Runs a picker, then turns the chosen paths into pending attachments. Files and images share one
 * route: the picker returns paths, and describePickedFiles fills in the rest on a worker thread. A
 * folder is described directly, without a size. Each pick holds the picker through a shared
 * pointer until it finishes.
 */
#include "features/chat/presentation/composer/attachments/chat_attachment_pickers.h"

#include "features/chat/presentation/composer/attachments/attachment_mime_type.h"

#include "core/async/run_on_worker.h"
#include "core/platform/file_picker/file_picker.h"

#include "core/state/ref.h"

#include <QFileInfo>
#include <QPointer>

namespace tolvane {

// The app's one file dialog, so the composer's is worded and filtered as every other.
QCoro::Task<QStringList> QtChatFilePicker::pickFiles(bool imagesOnly, QWidget* parent)
{
    static const QStringList images{QStringLiteral("png"), QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("jpe"),
                                    QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("bmp"),  QStringLiteral("heic"),
                                    QStringLiteral("heif"), QStringLiteral("avif"), QStringLiteral("svg"), QStringLiteral("tif"),
                                    QStringLiteral("tiff"), QStringLiteral("ico")};
    QtFilePicker files;
    // An empty extension list stands for any type, and true allows several files. The task is
    // awaited here rather than returned because the picker is a local, which has to outlive the
    // dialog.
    QCoro::Task<QStringList> picking = files.pickFiles(imagesOnly ? images : QStringList(), true, parent);
    co_return co_await std::move(picking);
}

QCoro::Task<std::optional<QString>> QtChatFilePicker::pickFolder(QWidget* parent)
{
    QtFilePicker files;
    QCoro::Task<std::optional<QString>> picking = files.pickFolder(parent);
    co_return co_await std::move(picking);
}

const Provider<std::shared_ptr<ChatFilePicker>> chatFilePickerProvider{"chatFilePickerProvider",
    [](Ref&) -> std::shared_ptr<ChatFilePicker> { return std::make_shared<QtChatFilePicker>(); }};

QCoro::Task<PendingChatAttachments> describePickedFiles(QStringList paths, bool isImage)
{
    // A cancelled pick ends here, without starting a worker job.
    if (paths.isEmpty()) {
        co_return PendingChatAttachments{};
    }
    // Named tasks: GCC 12 destroys temporaries of a co_await expression twice.
    QCoro::Task<PendingChatAttachments> describing = runOnWorker([paths, isImage] {
        PendingChatAttachments described;
        for (const QString& path : paths) {
            const QFileInfo file(path);
            PendingChatAttachment attachment;
            attachment.name = file.fileName();
            attachment.path = path;
            // Asks the file system, which can be slow on a network drive. A path that no longer
            // exists still gets an entry, with size 0.
            attachment.size = file.size();
            attachment.mimeType = guessAttachmentMimeType(attachment.name);
            // Comes from the caller's choice of picker, not from the type: a PNG chosen through
            // pickChatFiles gets image/png but isImage false.
            attachment.isImage = isImage;
            described.append(std::move(attachment));
        }
        return described;
    });
    PendingChatAttachments attachments = co_await std::move(describing);
    co_return attachments;
}

namespace {

// Files and images are picked and described alike; `images` narrows the picker to images.
QCoro::Task<PendingChatAttachments> pickAndDescribe(std::shared_ptr<ChatFilePicker> picker, QWidget* parent, bool images)
{
    QCoro::Task<QStringList> picking = picker->pickFiles(images, parent);
    const QStringList paths = co_await std::move(picking);
    QCoro::Task<PendingChatAttachments> describing = describePickedFiles(paths, images);
    PendingChatAttachments picked = co_await std::move(describing);
    co_return picked;
}

} // namespace

// Not a coroutine itself: it hands the picker to pickAndDescribe, whose by-value parameter keeps
// it alive while the dialog is open.
QCoro::Task<PendingChatAttachments> pickChatFiles(std::shared_ptr<ChatFilePicker> picker, QWidget* parent)
{
    return pickAndDescribe(std::move(picker), parent, false);
}

QCoro::Task<PendingChatAttachments> pickChatImages(std::shared_ptr<ChatFilePicker> picker, QWidget* parent)
{
    return pickAndDescribe(std::move(picker), parent, true);
}

QCoro::Task<std::optional<PendingChatAttachment>> pickChatFolder(std::shared_ptr<ChatFilePicker> picker, QWidget* parent)
{
    const std::optional<QString> path = co_await picker->pickFolder(parent);
    if (!path || path->isEmpty()) {
        co_return std::nullopt;
    }
    PendingChatAttachment folder;
    // Empty sections are skipped, so a trailing slash does not blank the name: "/home/me/docs/"
    // gives "docs".
    folder.name = path->section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
    folder.path = *path;
    // A fixed type instead of a guess by name, which would take a folder called "notes.md" for
    // Markdown.
    folder.mimeType = kFolderMimeType;
    folder.isFolder = true;
    co_return folder;
}

} // namespace tolvane
