#include "features/auth/presentation/widgets/glyph_icon.h"

#include "core/theme/app_icons.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>

#include <cmath>

namespace tolvane {

GlyphIcon::GlyphIcon(QString glyph, double size, Color color, QWidget* parent)
    : QWidget(parent), glyph_(std::move(glyph)), size_(size), color_(std::move(color))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(int(std::ceil(size_)), int(std::ceil(size_)));
}

void GlyphIcon::setDisc(Color color, double diameter)
{
    disc_ = std::move(color);
    diameter_ = diameter;
    setFixedSize(int(std::ceil(diameter)), int(std::ceil(diameter)));
    update();
}

void GlyphIcon::setColor(Color color)
{
    color_ = std::move(color);
    update();
}

void GlyphIcon::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (disc_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(disc_(theme));
        painter.drawEllipse(QRectF(0, 0, diameter_, diameter_));
    }
    painter.setFont(iconFont(size_));
    painter.setPen(color_(theme));
    painter.drawText(QRectF(rect()), Qt::AlignCenter, glyph_);
}

}  // namespace tolvane
