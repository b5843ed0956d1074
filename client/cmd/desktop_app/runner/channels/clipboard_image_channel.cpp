/*
 * Serves one channel method by reading the clipboard afresh on each call. Copied files are tried
 * first; the clipboard's own image data is saved to a new file only when none of them is an image.
 * In the outcome passed between the steps, a description or a failure ends the search, while
 * nullopt means that nothing was found. The channel holds a plain pointer to the clipboard, which
 * therefore has to outlive the registered handler.
 */
#include "runner/channels/clipboard_image_channel.h"

#include "core/platform/method_channel_registry.h"
#include "core/platform/platform_channels.h"
#include "runner/channels/image_mime_type.h"
#include "runner/channels/private_directory.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>
#include <QSaveFile>
#include <QUrl>
#include <QUuid>

#include <unistd.h>

namespace tolvane {
namespace {

QVariantMap imageDescription(const QString& name, const QString& path, qint64 size,
                             const QString& mimeType)
{
    return {
        {QStringLiteral("name"), name},
        {QStringLiteral("path"), path},
        {QStringLiteral("size"), size},
        {QStringLiteral("mimeType"), mimeType},
    };
}

// Whether the file holds an image, judged by its content; nothing is decoded.
bool isImageFile(const QString& path)
{
    QImageReader reader(path);
    // The suffix has no say in the format, so a PNG named photo.txt still counts as an image.
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

// The clipboard's PNG bytes as they are, else its other image data re-encoded as PNG.
QByteArray pngData(const QMimeData& data)
{
    const QByteArray png = data.data(QStringLiteral("image/png"));
    // Without PNG bytes and without other image data this returns the empty array, which
    // readImage() takes as "no image".
    if (!png.isEmpty() || !data.hasImage()) {
        return png;
    }
    const QImage image = qvariant_cast<QImage>(data.imageData());
    if (image.isNull()) {
        return {};
    }
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // A failed encoding ends as an empty array as well, so the reply is then "no image" and not an
    // error.
    if (!writer.write(image)) {
        return {};
    }
    return encoded;
}

}  // namespace

ClipboardImageChannel::ClipboardImageChannel(QClipboard& clipboard, QString temporaryRoot)
    : m_clipboard(&clipboard)
    , m_temporaryRoot(std::move(temporaryRoot))
{
}

void ClipboardImageChannel::registerWith(MethodChannelRegistry& registry, QClipboard& clipboard,
                                         const QString& temporaryRoot)
{
    // The lambda owns its channel. Captures of a non-mutable lambda are const, so handle() and
    // what it calls have to stay const.
    registry.setMethodCallHandler(
        kClipboardImageChannel,
        [channel = ClipboardImageChannel(clipboard, temporaryRoot)](const MethodCall& call,
                                                                    const MethodResult& result) {
            channel.handle(call, result);
        });
}

void ClipboardImageChannel::handle(const MethodCall& call, const MethodResult& result) const
{
    if (call.method != QLatin1String("readImage")) {
        result.notImplemented();
        return;
    }
    const ReadOutcome outcome = readImage();
    if (const auto* description = std::get_if<QVariantMap>(&outcome)) {
        result.success(*description);
    } else if (std::holds_alternative<std::nullopt_t>(outcome)) {
        // Success without a value tells the caller that the clipboard has no image, as distinct
        // from a failed read.
        result.success();
    } else {
        result.error(QStringLiteral("CLIPBOARD_IMAGE_READ_FAILED"), QStringLiteral("无法读取剪贴板图片"));
    }
}

QString ClipboardImageChannel::clipboardFolder() const
{
    // Named per user: the temporary folder is shared by every account on the machine.
    return QDir(m_temporaryRoot).filePath(QStringLiteral("brivanta-clipboard-%1").arg(::geteuid()));
}

ClipboardImageChannel::ReadOutcome ClipboardImageChannel::readImage() const
{
    const QMimeData* data = m_clipboard->mimeData(QClipboard::Clipboard);
    if (!data) {
        return std::nullopt;
    }
    ReadOutcome file = readImageFile(*data);
    // Only nullopt falls through to the image data; a failure on a copied file is reported and not
    // covered up by other clipboard content.
    if (!std::holds_alternative<std::nullopt_t>(file)) {
        return file;
    }
    const QByteArray png = pngData(*data);
    if (png.isEmpty()) {
        return std::nullopt;
    }
    return writePng(png);
}

ClipboardImageChannel::ReadOutcome ClipboardImageChannel::readImageFile(const QMimeData& data) const
{
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile()) {
            continue;
        }
        const QString path = url.toLocalFile();
        if (!isImageFile(path)) {
            continue;
        }
        // The file can vanish after the content check; that counts as a failed read, not as a
        // missing image.
        const QFileInfo file(path);
        if (!file.exists()) {
            return ReadFailed{};
        }
        return imageDescription(file.fileName(), path, file.size(),
                                imageMimeTypeForExtension(file.suffix()));
    }
    return std::nullopt;
}

ClipboardImageChannel::ReadOutcome ClipboardImageChannel::writePng(const QByteArray& png) const
{
    const QString folder = clipboardFolder();
    // The order matters: ensurePrivateDirectory() creates a single level, so the root has to exist
    // first. Only the user's own folder is held to the private mode, not the root.
    if (!QDir().mkpath(m_temporaryRoot) || !ensurePrivateDirectory(folder)) {
        return ReadFailed{};
    }
    // A new UUID for each read keeps a path handed out earlier from being overwritten by a later
    // one.
    const QString name = QStringLiteral("clipboard-%1.png").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    const QString path = QDir(folder).filePath(name);
    // QSaveFile writes to a temporary file and renames it in commit(), so no half-written PNG
    // shows up under the final name. On a short write commit() is skipped and the destructor
    // discards the data.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit()) {
        return ReadFailed{};
    }
    return imageDescription(name, path, png.size(), QStringLiteral("image/png"));
}

}  // namespace tolvane
