#include "features/run_workspace/routes/presentation/execution_route_card.h"

#include "core/theme/app_icons.h"
#include "core/widgets/rounded_box.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/theme_watch.h"

#include <QLabel>
#include <QPainter>

#include <cmath>

namespace tolvane {

ExecutionRouteCard::ExecutionRouteCard(QWidget* parent)
    : QFrame(parent)
{
    setContentsMargins(kInset, kInset, kInset, kInset);
}

void ExecutionRouteCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& colors = themeOf(this).colorScheme;
    paintRoundedBox(painter, QRectF(rect()), kRadius, colors.surfaceContainerLow, BorderSide{colors.outlineVariant, 1});
}

QLabel* executionRouteGlyph(const QString& glyph, double size, ColorFn color)
{
    auto* label = new QLabel;
    const int edge = int(std::ceil(size));
    label->setFixedSize(edge, edge);
    watchTheme(label, [label, glyph, size, color] {
        const qreal ratio = label->devicePixelRatioF();
        QPixmap pixmap(qMax(1, int(std::ceil(size * ratio))), qMax(1, int(std::ceil(size * ratio))));
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(iconFont(size));
        painter.setPen(color(themeOf(label)));
        painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, glyph);
        painter.end();
        label->setPixmap(pixmap);
    });
    return label;
}

}  // namespace tolvane
