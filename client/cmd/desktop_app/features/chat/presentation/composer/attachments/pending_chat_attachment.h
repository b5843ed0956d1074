#pragma once

// A file, image or folder of the composer's draft, waiting to be sent with the next turn. The
// image flag follows how it was picked (image picker or clipboard), never the file's content.

#include "brivanta/facade/llm/chat.pb.h"

#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

inline const QString kFolderMimeType = QStringLiteral("inode/directory");

struct PendingChatAttachment {
    QString name;
    QString path;
    qint64 size = 0;
    QString mimeType;
    bool isImage = false;
    bool isFolder = false;
    // How it is to be processed; every non-folder attachment the composer appended has one.
    std::optional<brivanta::facade::llm::AttachmentProcessing> processing;
};

using PendingChatAttachments = QList<PendingChatAttachment>;

} // namespace tolvane
