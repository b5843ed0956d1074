/*
 * Asks the host for the clipboard's image and turns the reply map into one pending attachment.
 * Replies that hold no image end in nullopt: no channel, an unimplemented method, a platform
 * error, a null value or an empty path. A value of the wrong type throws FormatError instead. A
 * stat on a worker then confirms that the file exists and supplies the size when the reply has
 * none.
 */
#include "features/chat/presentation/composer/attachments/clipboard_image_reader.h"

#include "features/chat/presentation/composer/attachments/attachment_mime_type.h"

#include "core/async/run_on_worker.h"
#include "core/log/tagged_logger.h"
#include "core/utils/app_errors.h"

#include <QFileInfo>
#include <QVariantMap>

#include <cmath>

namespace tolvane {
namespace {

const TaggedLogger logger(QStringLiteral("ClipboardImage"));

// A text field of the reply; absent or null reads as empty.
QString textField(const QVariantMap& reply, const QString& key)
{
    const QVariant value = reply.value(key);
    if (!value.isValid() || value.isNull()) {
        return {};
    }
    if (value.typeId() != QMetaType::QString) {
        throw FormatError(QStringLiteral("The clipboard reply's %1 is not text").arg(key));
    }
    return value.toString();
}

// Nullopt means the host gave no size, and the caller falls back to the one on disk. A double is
// cut toward zero, so 2048.9 reads as 2048; text such as "2048" is refused, not parsed.
std::optional<qint64> sizeField(const QVariantMap& reply)
{
    const QVariant value = reply.value(QStringLiteral("size"));
    if (!value.isValid() || value.isNull()) {
        return std::nullopt;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double:
        return static_cast<qint64>(std::trunc(value.toDouble()));
    default:
        throw FormatError(QStringLiteral("The clipboard reply's size is not a number"));
    }
}

} // namespace

PlatformClipboardImageReader::PlatformClipboardImageReader(std::optional<MethodChannel> channel)
    : channel_(std::move(channel))
{
}

QCoro::Task<std::optional<PendingChatAttachment>> PlatformClipboardImageReader::readImage() const
{
    if (!channel_) {
        co_return std::nullopt;
    }
    // Named tasks: GCC 12 destroys temporaries of a co_await expression twice.
    QCoro::Task<MethodReply> invoking = channel_->invoke(QStringLiteral("readImage"));
    const MethodReply reply = co_await std::move(invoking);
    if (reply.isNotImplemented()) {
        co_return std::nullopt;
    }
    if (reply.isError()) {
        logger.w(QStringLiteral("The host could not read an image from the clipboard (code %1)")
                         .arg(reply.errorCode()));
        co_return std::nullopt;
    }
    const QVariant value = reply.value();
    if (!value.isValid() || value.isNull()) {
        co_return std::nullopt;
    }
    if (value.typeId() != QMetaType::QVariantMap) {
        throw FormatError(QStringLiteral("The clipboard reply is not a map"));
    }
    const QVariantMap map = value.toMap();
    const QString path = textField(map, QStringLiteral("path"));
    if (path.isEmpty()) {
        co_return std::nullopt;
    }
    // Read only once a path is known, so a reply with an empty path ends quietly even if its other
    // fields are malformed.
    QString name = textField(map, QStringLiteral("name"));
    QString mimeType = textField(map, QStringLiteral("mimeType"));
    const std::optional<qint64> replySize = sizeField(map);
    // The file may sit on a slow disk: its stat runs off the UI thread.
    QCoro::Task<std::optional<qint64>> statting = runOnWorker([path]() -> std::optional<qint64> {
        const QFileInfo file(path);
        if (!file.exists()) {
            return std::nullopt;
        }
        return file.size();
    });
    const std::optional<qint64> diskSize = co_await std::move(statting);
    if (!diskSize) {
        co_return std::nullopt;
    }
    if (name.isEmpty()) {
        // The part after the last slash: "/tmp/a/shot.png" gives "shot.png".
        name = path.section(QLatin1Char('/'), -1);
    }
    if (mimeType.isEmpty()) {
        mimeType = guessAttachmentMimeType(path);
    }
    PendingChatAttachment attachment;
    attachment.name = name;
    attachment.path = path;
    // The host's size wins even where the disk's differs, and a reported 0 counts as a size; only
    // an absent one falls back to the stat.
    attachment.size = replySize.value_or(*diskSize);
    attachment.mimeType = mimeType;
    attachment.isImage = true;
    co_return attachment;
}

} // namespace tolvane
