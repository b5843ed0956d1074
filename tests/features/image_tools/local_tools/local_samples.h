/*
 * busyImage draws a repeatable picture, encodedAs turns it into file bytes, and decoded goes back
 * from bytes to a picture; writeFile and readFile carry such bytes to and from disk. Failures
 * raise no test error here: they come back as false, an empty array or a null image, so callers
 * have to check.
 */
#pragma once

// Pictures and files made at run time for the local image tool tests.

#include "core/image_codec/encoding/gif_writer.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>

#include <algorithm>

namespace tolvane::test {

// Noise-like structure, so JPEG sizes depend clearly on the quality.
inline QImage busyImage(int width, int height, bool withAlpha = false)
{
    QImage image(width, height, withAlpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    // The fixed seed gives the same picture on every call with the same arguments.
    quint32 seed = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            // Noise runs from 0 to 63 and is taken from higher bits, because the low bits of such
            // a generator repeat quickly.
            const int noise = int((seed >> 16) & 0x3f);
            // std::max avoids a division by zero for one-pixel sides. With alpha, opacity climbs
            // from 0 in the left column to 255 in the right one of a wider picture.
            image.setPixelColor(x, y, QColor((x * 255 / std::max(1, width - 1) + noise) % 256,
                                             (y * 255 / std::max(1, height - 1) + noise) % 256, (noise * 4) % 256,
                                             withAlpha ? (x * 255 / std::max(1, width - 1)) : 255));
        }
    }
    return image;
}

inline QByteArray encodedAs(const QImage& image, const char* format, int quality = -1)
{
    // Qt reads GIF but cannot write it, so the project's own writer is used; quality plays no part
    // there.
    if (QByteArray(format) == "gif") {
        return writeGif({GifFrame{toRaster(image), 10}}, 0);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QImage decoded(const QByteArray& bytes)
{
    QImage image;
    image.loadFromData(bytes);
    return image;
}

}  // namespace tolvane::test
