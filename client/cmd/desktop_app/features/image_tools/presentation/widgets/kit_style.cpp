/*
 * Forwards the shadow call unchanged to the painter in the enclosing namespace.
 */
#include "features/image_tools/presentation/widgets/kit_style.h"

#include "core/widgets/clear_layout.h"

#include "core/widgets/glyph_icon.h"
#include "core/widgets/soft_shadow.h"
#include "core/widgets/theme_context.h"

#include <QLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tolvane::kit {

void paintSoftShadow(QPainter& painter, const QRectF& box, double radius, QColor color, double blur, double spread,
                     QPointF offset)
{
    // Qualified, since the bare name would find this very function and recurse without end.
    tolvane::paintSoftShadow(painter, box, radius, color, blur, spread, offset);
}

}  // namespace tolvane::kit
