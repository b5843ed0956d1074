#pragma once

// The MIME type of a file from its leading bytes, then from its extension; empty when neither
// tells. Signatures are tried in a fixed order, the first match wins.
//
//   resolveMimeType("song.aac", header);   // "audio/aac", or "audio/mpeg" for an ID3 header

#include <QByteArray>
#include <QString>

namespace tolvane {

QString resolveMimeType(const QString& path, const QByteArray& header);
QString mimeTypeOfExtension(const QString& extension);

}  // namespace tolvane
