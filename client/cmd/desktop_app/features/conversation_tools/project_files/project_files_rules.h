#pragma once

// What the project files panel shows of a chat's artifacts: one entry per opened path (the later
// artifact wins), sorted by file name in code-unit order, with the texts and icon of a tile.
//
//   QList<ArtifactInfo> files = ProjectFilesRules::collectFiles(list.messages());

#include "features/chat/domain/artifact_info.h"
#include "features/chat/state/chat_message.h"

#include <QColor>
#include <QList>
#include <QString>

namespace tolvane::ProjectFilesRules {

QList<ArtifactInfo> collectFiles(const QList<ChatMessage>& messages);
// What follows the last "/" once backslashes read as "/".
QString basename(const QString& path);
// The lower-cased base name from its last dot on; empty without a dot.
QString extension(const QString& path);
// "n B" below 1024, "x.x KB" below 1048576, else "x.x MB".
QString formatBytes(std::int64_t bytes);
// Type, size and the unconfirmed marker, joined with " · ".
QString metaText(const ArtifactInfo& artifact);
// The title, else the base name of the opened path, else the untitled text.
QString displayName(const ArtifactInfo& artifact);

struct IconSpec {
    QColor color;
    QString glyph;   // a Material Icons name

    friend bool operator==(const IconSpec&, const IconSpec&) = default;
};
IconSpec iconSpec(const QString& extension);

} // namespace tolvane::ProjectFilesRules
