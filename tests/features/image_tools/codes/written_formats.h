#pragma once

// What a batch of code pictures wrote, told from the files' own bytes: a test compares each name's
// extension with the format its bytes are in.
//
//   EXPECT_EQ(writtenFormats(folder), (QStringList{"alpha.jpg: jpg", "beta.png: png"}));

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace tolvane::test {

// The extension a written code file's bytes call for, read from its first bytes; empty for
// anything but PNG and JPEG.
inline QString extensionOfBytes(const QString& file)
{
    QFile read(file);
    if (!read.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray head = read.read(4);
    return head.startsWith("\x89PNG") ? QStringLiteral("png") : head.startsWith("\xFF\xD8\xFF") ? QStringLiteral("jpg") : QString();
}

// Every file in `folder` as "name: the extension its bytes call for", sorted.
inline QStringList writtenFormats(const QString& folder)
{
    QStringList found;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
        found.append(file.fileName() + QStringLiteral(": ") + extensionOfBytes(file.filePath()));
    }
    found.sort();
    return found;
}

}  // namespace tolvane::test
