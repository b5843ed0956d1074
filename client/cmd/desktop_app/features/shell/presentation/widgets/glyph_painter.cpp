/*
 * Draws an icon by writing its name as text in the icon font, whose ligatures turn the name into a
 * symbol; GlyphWidget does this over its whole area.
 */
#include "features/shell/presentation/widgets/glyph_painter.h"

#include "core/theme/app_icons.h"

#include <QPainter>

namespace tolvane {

void paintGlyph(QPainter& painter, const QString& glyph, const QRectF& box, double size, const QColor& color)
{
    // Save and restore leave the caller's font and pen as they were.
    painter.save();
    painter.setFont(iconFont(size));
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, glyph);
    painter.restore();
}

GlyphWidget::GlyphWidget(QString glyph, int size, ColorOf color, QWidget* parent)
    : QWidget(parent), glyph_(std::move(glyph)), size_(size), color_(std::move(color))
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GlyphWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintGlyph(painter, glyph_, QRectF(rect()), size_, color_(this));
}

}  // namespace tolvane
