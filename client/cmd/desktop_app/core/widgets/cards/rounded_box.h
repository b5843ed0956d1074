#pragma once

#include "core/theme/desktop_interaction_theme.h"

#include <QBrush>
#include <QPainter>

namespace tolvane {

// A rounded rectangle filled and outlined, the border drawn inside the shape. Only `fill` fills
// it: the painter's own brush and pen are left as they were and play no part.
void paintRoundedBox(QPainter& painter, const QRectF& rect, double radius, const QBrush& fill,
                     const BorderSide& border = {});

}  // namespace tolvane
