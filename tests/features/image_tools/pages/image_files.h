#pragma once

// Small image files made in code for the page tests.

#include <QColor>
#include <QImage>
#include <QString>

namespace tolvane::test {

inline QString writeImage(const QString& path, int width, int height, QColor colour = QColor(40, 120, 200))
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    const char* format = path.endsWith(QLatin1String(".png")) ? "png" : path.endsWith(QLatin1String(".webp")) ? "webp" : "jpeg";
    image.save(path, format);
    return path;
}

}  // namespace tolvane::test
