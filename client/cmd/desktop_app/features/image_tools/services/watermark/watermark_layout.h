#pragma once

// The vocabulary of watermark placements: the keys the settings panels store, their anchors, and
// where a watermark of a given size goes on an image.
//
//   const WatermarkPosition position = WatermarkLayout::parseKey(QStringLiteral("top_left"));
//   const WatermarkOffset at = WatermarkLayout::offsetFor(1000, 800, 100, 24, 20, 20, position);

#include <QPointF>
#include <QString>

namespace tolvane {

enum class WatermarkPosition {
    center,
    topLeft,
    topCenter,
    topRight,
    middleLeft,
    middleRight,
    bottomLeft,
    bottomCenter,
    bottomRight,
    tile,
};

struct WatermarkPositionSpec {
    QString key;
    int horizontal = 0;  // −1 left, 0 centre, 1 right
    int vertical = 0;    // −1 top, 0 middle, 1 bottom
};

struct WatermarkOffset {
    int x = 0;
    int y = 0;
    bool operator==(const WatermarkOffset&) const = default;
};

class WatermarkLayout {
public:
    WatermarkLayout() = delete;

    static inline const QString kDefaultKey = QStringLiteral("bottom_right");

    // The position whose key equals `key` exactly; bottomRight for any other text.
    static WatermarkPosition parseKey(const QString& key);
    static WatermarkPositionSpec specFor(WatermarkPosition position);
    static WatermarkOffset offsetFor(int imageWidth, int imageHeight, int markWidth, int markHeight,
                                     int marginX, int marginY, WatermarkPosition position);
    // "WatermarkPosition." and the member name, as the log lines write it.
    static QString textOf(WatermarkPosition position);
};

// The alignment of a key's anchor, each axis −1..1 with 0 the centre ("tile" is the centre).
QPointF positionToAlignment(const QString& key);

}  // namespace tolvane
