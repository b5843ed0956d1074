#pragma once

// The basic facts of one image file as display texts: name, path, size, modification time,
// format (from the extension), dimensions, aspect ratio, pixel count, bit depth, channels and
// transparency. Raises FileSystemError for a missing file, FormatError for an undecodable one.
//
//   ImageFileInfo info = co_await ImageInfoService::instance().inspect(path);

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

namespace tolvane {

struct ImageFileInfo {
    QString fileName;
    QString filePath;
    QString fileSize;
    QString modifiedTime;
    QString format;
    int width = 0;
    int height = 0;
    QString dimensions;
    QString aspectRatio;
    QString pixelCount;
    int bitsPerChannel = 8;
    int numChannels = 3;
    bool hasAlpha = false;
};

class ImageInfoService {
public:
    static ImageInfoService& instance();

    static QString formatFileSize(qint64 bytes);
    static QString formatDateTime(const QDateTime& time);
    static QString formatNumber(qint64 value);
    static QString formatPixelCount(qint64 count);
    static qint64 gcd(qint64 a, qint64 b);
    QCoro::Task<ImageFileInfo> inspect(QString path) const;
};

}  // namespace tolvane
