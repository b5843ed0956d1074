#include "features/run_workspace/file_changes/presentation/file_changes_look.h"

#include "core/theme/app_icons.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/theme_watch.h"

#include <QLabel>
#include <QPainter>

#include <cmath>

namespace tolvane {

QFont fileChangesMonospaceFont(double pixelSize, int weight)
{
    QFont font;
    font.setFamilies({QStringLiteral("Menlo"), QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono"),
        QStringLiteral("Courier New"), QStringLiteral("monospace")});
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(qMax(1, int(std::lround(pixelSize))));
    font.setWeight(QFont::Weight(weight));
    return font;
}

QColor fileChangesOpacity(QColor color, double opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

QPixmap fileChangeGlyphPixmap(const QString& glyph, double size, const QColor& color, qreal ratio)
{
    const int edge = qMax(1, int(std::ceil(size * ratio)));
    QPixmap pixmap(edge, edge);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(iconFont(size));
    painter.setPen(color);
    painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, glyph);
    return pixmap;
}

QLabel* fileChangeGlyph(const QString& glyph, double size, ColorFn color, const QString& key)
{
    auto* label = new QLabel;
    if (!key.isEmpty())
        label->setObjectName(key);
    label->setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
    watchTheme(label, [label, glyph, size, color] {
        label->setPixmap(fileChangeGlyphPixmap(glyph, size, color(themeOf(label)), label->devicePixelRatioF()));
    });
    return label;
}

} // namespace tolvane

#include <QPushButton>

namespace tolvane {

void setButtonGlyphIcon(QPushButton* button, const QString& glyph, ColorFn color)
{
    constexpr double kSize = 18;
    constexpr double kDisabledOpacity = 0.38;
    button->setIconSize(QSize(int(kSize), int(kSize)));
    watchTheme(button, [button, glyph, color] {
        const ThemeData& theme = themeOf(button);
        const qreal ratio = button->devicePixelRatioF();
        QIcon icon(fileChangeGlyphPixmap(glyph, kSize, color(theme), ratio));
        icon.addPixmap(fileChangeGlyphPixmap(glyph, kSize, fileChangesOpacity(theme.colorScheme.onSurface, kDisabledOpacity),
            ratio), QIcon::Disabled);
        button->setIcon(icon);
    });
}

} // namespace tolvane
