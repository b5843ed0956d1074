#pragma once

// Small pictures made in code for the image tool tests.

#include "core/image_codec/raster/raster_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>

namespace tolvane::test {

// A smooth colour gradient with a diagonal stripe: enough structure for filters and palettes.
inline QImage gradientImage(int width, int height, bool withAlpha = false)
{
    QImage image(width, height, withAlpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int stripe = ((x + y) / 7) % 2 ? 40 : 0;
            const int alpha = withAlpha ? (x * 255 / std::max(1, width - 1)) : 255;
            image.setPixelColor(x, y, QColor((x * 255 / std::max(1, width - 1)),
                                             (y * 255 / std::max(1, height - 1)), 128 + stripe, alpha));
        }
    }
    return image;
}

// The 40 x 30 gradient as the encoders take it.
inline RasterImage sample(bool withAlpha = false)
{
    return toRaster(gradientImage(40, 30, withAlpha));
}

inline QByteArray encodedAs(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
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

}  // namespace tolvane::test
