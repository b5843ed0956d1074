#include "features/run_workspace/presentation/common/workspace_glyph.h"

#include "core/theme/app_icons.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/theme_watch.h"

#include <QLabel>
#include <QPainter>

#include <cmath>

namespace tolvane {

QLabel* workspaceGlyph(const QString& glyph, double size, ColorFn color, const QString& key)
{
    auto* label = new QLabel;
    if (!key.isEmpty())
        label->setObjectName(key);
    const int edge = int(std::ceil(size));
    label->setFixedSize(edge, edge);
    const auto paint = [label, glyph, size, color, edge] {
        const qreal ratio = label->devicePixelRatioF();
        QPixmap pixmap(int(std::ceil(edge * ratio)), int(std::ceil(edge * ratio)));
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(iconFont(size));
        painter.setPen(color(themeOf(label)));
        painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, glyph);
        painter.end();
        label->setPixmap(pixmap);
    };
    watchTheme(label, paint);
    paint();
    return label;
}

ColorFn primaryColor()
{
    return [](const ThemeData& theme) { return theme.colorScheme.primary; };
}

ColorFn errorColor()
{
    return [](const ThemeData& theme) { return theme.colorScheme.error; };
}

} // namespace tolvane
