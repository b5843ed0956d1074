/*
 * Paints a rounded rectangle whose colour is looked up at each paint, so a theme change needs no
 * more than a repaint.
 */
#include "features/task_monitor/presentation/screens/tint_box.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tolvane {

TintBox::TintBox(std::function<QColor(const ThemeData&)> fill, double radius, QWidget* child, QMargins padding,
                 QWidget* parent)
    : QWidget(parent), fill_(std::move(fill)), radius_(radius)
{
    if (child != nullptr) {
        auto* layout = rowLayout(this, padding);
        layout->addWidget(child);
    }
    // Fixed both ways, the box keeps its size hint, child plus padding, instead of being stretched
    // by the layout it sits in.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    watchTheme(this, [this] { update(); });
}

void TintBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill_(themeOf(this)));
    painter.drawRoundedRect(QRectF(rect()), radius_, radius_);
}

} // namespace tolvane
