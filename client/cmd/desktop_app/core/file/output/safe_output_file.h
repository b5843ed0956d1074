#pragma once

// Writes a tool's output without ever replacing an existing file: the name gets "_1" … "_9999"
// until an exclusive creation succeeds, and a failed write leaves no partial file behind.
//
//   const QString written = SafeOutputFile::writeBytes(folder + "/photo.png", png);  // photo_2.png

#include <QByteArray>
#include <QString>

namespace tolvane {

class SafeOutputFile {
public:
    SafeOutputFile() = delete;

    // Creates the file empty and returns its final path. Throws ArgumentError "输出文件不能为空",
    // StateError "无法生成不覆盖已有文件的输出路径" or FileSystemError.
    static QString reserve(const QString& path);
    static QString writeBytes(const QString& path, const QByteArray& bytes);
    static QString writeString(const QString& path, const QString& text);

private:
    struct Created {
        QString path;
        int fd;
    };
    // The first free name, created exclusively and open for writing.
    static Created create(const QString& path);
    static void deleteQuietly(const QString& path);
};

}  // namespace tolvane
