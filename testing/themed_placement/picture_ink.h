#pragma once

// The ink of a picture: the colour most of its opaque pixels have, a glyph's colour once painted.
// Nothing for a picture with no opaque pixel.
//
//   EXPECT_EQ(pictureInk(label->pixmap().toImage()), theme.colorScheme.secondary);

#include <QColor>
#include <QHash>
#include <QImage>

#include <optional>

namespace tolvane::test {

inline std::optional<QColor> pictureInk(const QImage& shown)
{
    const QImage picture = shown.convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(line[x]) >= 250) {
                ++counts[line[x] | 0xff000000u];
            }
        }
    }
    std::optional<QColor> ink;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ink = QColor::fromRgb(it.key());
        }
    }
    return ink;
}

}  // namespace tolvane::test
