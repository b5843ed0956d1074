#pragma once

// What a file really is: the known formats keyed by MIME type, the signature checks that decide
// before the table, the extension aliases and the category labels.
//
//   const FormatInfo info = formatInfoFor("image/png", header);   // "PNG 图片", ".png", 0.98

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tolvane {

struct FormatInfo {
    QString formatName;
    QString extension;  // with its dot; empty when the format has none
    QString category;
    double confidence = 0;
    QStringList convertibleTo;
};

// The format of a MIME type and the first bytes of a file; never absent (the unknown format).
FormatInfo formatInfoFor(const QString& mimeType, const QByteArray& header);
// True when a file named with `fileExtension` may hold a `detectedExtension` file (.jpeg/.jpg ...).
bool isExtensionAlias(const QString& fileExtension, const QString& detectedExtension);

QString categoryLabel(const QString& category);
// The category of a file name by its last extension, for a file that has no result yet.
QString categoryFromExtension(const QString& fileName);

// Header texts: "89 50 4E 47" and ".PNG".
QString bytesToHex(const QByteArray& bytes);
QString bytesToAscii(const QByteArray& bytes);

}  // namespace tolvane
