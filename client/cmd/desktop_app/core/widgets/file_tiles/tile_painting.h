#pragma once

// What the tiles of the file lists paint alike.

#include <QImage>
#include <QRectF>

class QPainter;

namespace tolvane {

// `picture` over the whole of `area`, its middle kept: 1:1 when it was decoded for the area at
// the painter's pixel ratio, else scaled smoothly (a picture of the size before a resize, shown
// until the one of the new size has come).
void paintCoveringPicture(QPainter& painter, const QRectF& area, const QImage& picture);

}  // namespace tolvane
