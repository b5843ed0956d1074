/*
 * Draws icon-font glyphs, either as fixed-size labels coloured through a style sheet or as icons
 * painted into a pixmap.
 */
#include "features/chat/presentation/toolbar/glyph_text.h"

#include "core/theme/app_icons.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace tolvane {

QLabel* glyphLabel(const QString& glyph, double size, QWidget* parent)
{
    auto* label = new QLabel(glyph, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(iconFont(size));
    label->setFixedSize(int(size), int(size));
    label->setAlignment(Qt::AlignCenter);
    // Clicks on the glyph reach the widget beneath it, such as a button.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void setGlyphColor(QLabel* label, const QColor& color)
{
    // HexArgb keeps the alpha channel, so translucent colours survive.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name(QColor::HexArgb)));
}

QIcon glyphIcon(const QString& glyph, double size, const QColor& color)
{
    constexpr qreal kRatio = 2.0;
    // Size 18 gives 36 by 36 pixels; with the ratio set, painting still uses 18 by 18 coordinates.
    QPixmap pixmap{QSize(int(size), int(size)) * kRatio};
    pixmap.setDevicePixelRatio(kRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setFont(iconFont(size));
    painter.setPen(color);
    painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

} // namespace tolvane
