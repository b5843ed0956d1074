#pragma once

// A square of `side` pixels that `picture` covers (cut to fill it), its corners rounded by
// `radius` and transparent beyond them; only the corners for a null picture. What a composition
// page shows of a picture small: a GIF frame's thumbnail, a stitch tile carried by a drag.

#include <QImage>
#include <QPixmap>

namespace tolvane {

QPixmap roundedCover(const QImage& picture, int side, qreal radius);

}  // namespace tolvane
