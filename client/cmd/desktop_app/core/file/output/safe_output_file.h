#pragma once

// Writes a tool's output without ever replacing an existing file: the name gets "_1" … "_9999"
// until an exclusive creation succeeds, and a failed write leaves no partial file behind. A name a
// run has already claimed free is written as it is, never renumbered: the file written is then
// the file the run named.
//
//   const QString written = SafeOutputFile::writeBytes(folder + "/photo.png", png);  // photo_2.png
//   SafeOutputFile::writeClaimedBytes(run.output(), png);                           // run.output()

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace tolvane {

class SafeOutputFile {
public:
    SafeOutputFile() = delete;

    // Creates the file empty and returns its final path. Throws ArgumentError "输出文件不能为空",
    // StateError "无法生成不覆盖已有文件的输出路径" or FileSystemError.
    static QString reserve(const QString& path);
    static QString writeBytes(const QString& path, const QByteArray& bytes);
    // The same, with the bytes handed to `put` by `produce` in pieces as they are made, so that a
    // large output is never held whole. After a failed write the pieces still to come are
    // dropped; the file is then removed and the failure thrown, as it is when `produce` throws.
    using PieceSink = std::function<void(QByteArrayView piece)>;
    static QString writePieces(const QString& path, const std::function<void(const PieceSink& put)>& produce);
    static QString writeString(const QString& path, const QString& text);
    // At `path` exactly, created exclusively: a file that took the name since it was claimed is
    // a failure (StateError "输出文件 {name} 已存在，未覆盖"), never replaced nor renamed.
    static QString writeClaimedBytes(const QString& path, const QByteArray& bytes);

private:
    struct Created {
        QString path;
        int fd;
    };
    enum class Naming { firstFree, exact };
    // The first free name (or the name itself), created exclusively and open for writing.
    static Created create(const QString& path, Naming naming);
    static QString write(const Created& created, const std::function<void(const PieceSink& put)>& produce);
    static void deleteQuietly(const QString& path);
};

}  // namespace tolvane
