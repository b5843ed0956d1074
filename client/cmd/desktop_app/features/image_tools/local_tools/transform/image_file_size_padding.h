#pragma once

// Grows an encoded image file up to a minimum byte size with data that readers skip: an APP15
// segment in JPEG, a private "bvPd" chunk before IEND in PNG, a comment extension in GIF and
// trailing bytes in BMP. Every padding starts with the tag "brivanta:size-padding:v1" and a NUL.
//
//   QByteArray padded = ImageFileSizePadding::pad(jpeg, ".jpg", 200 * 1024);
//
// Throws FormatError for a file that is not of its format, UnsupportedOperationError for another
// extension.

#include <QByteArray>
#include <QString>

namespace tolvane {

class ImageFileSizePadding {
public:
    ImageFileSizePadding() = delete;

    static QByteArray pad(const QByteArray& bytes, const QString& extension, qint64 minimumSize);
    // The smallest number of bytes a padding adds for the extension.
    static qint64 minimumAddedBytes(const QString& extension);
    static const QByteArray& marker();

private:
    static QByteArray padJpeg(const QByteArray& bytes, qint64 extra);
    static QByteArray padPng(const QByteArray& bytes, qint64 extra);
    static QByteArray padGif(const QByteArray& bytes, qint64 extra);
    static QByteArray padBmp(const QByteArray& bytes, qint64 extra);
    static qint64 findPngIend(const QByteArray& bytes);
};

}  // namespace tolvane
