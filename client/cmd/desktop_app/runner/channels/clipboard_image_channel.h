#pragma once

#include "core/platform/method_call.h"
#include "core/platform/method_result.h"

#include <QString>
#include <QVariantMap>

#include <optional>
#include <variant>

class QClipboard;
class QMimeData;

namespace tolvane {

class MethodChannelRegistry;

// Answers "readImage": an image file copied in the file manager as it is, else image data on the
// clipboard written as a new PNG file in a folder of this user under the temporary folder.
class ClipboardImageChannel {
public:
    struct ReadFailed {};
    // The description map ("name", "path", "size", "mimeType"), nothing, or a failure.
    using ReadOutcome = std::variant<QVariantMap, std::nullopt_t, ReadFailed>;

    // `temporaryRoot` is the folder that holds this user's clipboard folder.
    ClipboardImageChannel(QClipboard& clipboard, QString temporaryRoot);

    // Opens the channel; the handler keeps its own copy of the channel.
    static void registerWith(MethodChannelRegistry& registry, QClipboard& clipboard,
                             const QString& temporaryRoot);
    void handle(const MethodCall& call, const MethodResult& result) const;

    ReadOutcome readImage() const;
    QString clipboardFolder() const;

private:
    // The first copied file that holds an image; nothing when no copied file does.
    ReadOutcome readImageFile(const QMimeData& data) const;
    ReadOutcome writePng(const QByteArray& png) const;

    QClipboard* m_clipboard;
    QString m_temporaryRoot;
};

}  // namespace tolvane
