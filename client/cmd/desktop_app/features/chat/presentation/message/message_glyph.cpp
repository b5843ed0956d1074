/*
 * Builds the bubbles' icon widgets: a fixed-size label that only displays a glyph, and a compact
 * tool button whose theme colour is replaced only on request.
 */
#include "features/chat/presentation/message/message_glyph.h"

#include "core/theme/app_icons.h"
#include "core/widgets/input/app_buttons.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <cmath>

namespace tolvane {

namespace {
constexpr double kGlyphSize = 18;
}  // namespace

QLabel* glyphLabel(const QString& glyph, double size, const QColor& color)
{
    auto* label = new QLabel(glyph);
    label->setFont(iconFont(size));
    label->setTextFormat(Qt::PlainText);
    // HexArgb keeps the colour's alpha, which the default name format would drop.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name(QColor::HexArgb)));
    label->setAlignment(Qt::AlignCenter);
    // The fraction is cut off and 2 pixels are added for room around the glyph: a size of 16 gives
    // a square of 18.
    label->setFixedSize(int(size) + 2, int(size) + 2);
    return label;
}

QToolButton* messageActionButton(const QString& glyph, const QString& tooltip, const QString& key, const QColor& color)
{
    QToolButton* button = appIconButton(IconButtonVariant::standard, glyph, tooltip, key);
    button->setFixedSize(kMessageActionSize, kMessageActionSize);
    button->setFont(iconFont(kGlyphSize));
    if (color.isValid()) {
        button->setStyleSheet(QStringLiteral("QToolButton { color: %1; }").arg(color.name(QColor::HexArgb)));
    }
    return button;
}

}  // namespace tolvane
