#pragma once

// Pictures the inspector tests read: bands of eight hues in two brightnesses, and a JPEG with
// camera entries, an orientation and a GPS position (39.907619 N, 116.391389 E).

#include "../local_tools/exiv2_fixtures.h"
#include "../local_tools/local_samples.h"

#include <QColor>
#include <QImage>
#include <QString>

namespace tolvane::test {

inline QString writeBands(const QString& path)
{
    QImage bands(80, 80, QImage::Format_RGB32);
    for (int x = 0; x < bands.width(); ++x) {
        for (int y = 0; y < bands.height(); ++y) {
            bands.setPixelColor(x, y, QColor::fromHsv((x / 10) * 45, 220, 60 + (y / 40) * 150));
        }
    }
    bands.save(path);
    return path;
}

inline QString writeTaggedPhoto(const QString& path)
{
    QImage white(16, 16, QImage::Format_RGB888);
    white.fill(Qt::white);
    writeFile(path, withMetadata(encodedAs(white, "jpeg"), {.orientation = 1, .gps = true, .camera = true}));
    return path;
}

}  // namespace tolvane::test
