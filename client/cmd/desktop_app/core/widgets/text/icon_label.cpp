/*
 * Paints one icon as text in the icon font, centred in a fixed square. Setters store the new value
 * and schedule a repaint, and paintEvent reads the stored values; with a theme colour, each theme
 * change arrives through setColor.
 */
#include "core/widgets/text/icon_label.h"

#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QPainter>

#include <cmath>

namespace tolvane {

IconLabel::IconLabel(AppIcon icon, double size, QColor color, QWidget* parent)
    : QWidget(parent), icon_(icon), size_(size), color_(std::move(color))
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

IconLabel::IconLabel(AppIcon icon, double size, std::function<QColor(const ThemeData&)> color,
                     QWidget* parent)
    : IconLabel(icon, size, QColor(), parent)
{
    // A colour set by hand on such a label lasts only until this runs again.
    const auto apply = [this, color] { setColor(color(themeOf(this))); };
    watchTheme(this, apply);
    // Run once directly as well, so that the invalid colour passed above is replaced before the
    // constructor ends.
    apply();
}

void IconLabel::setIcon(AppIcon icon)
{
    icon_ = icon;
    update();
}

void IconLabel::setColor(const QColor& color)
{
    color_ = color;
    update();
}

void IconLabel::setSize(double size)
{
    size_ = size;
    // The fixed size does not follow sizeHint by itself, so it is set again.
    setFixedSize(sizeHint());
    update();
}

QSize IconLabel::sizeHint() const
{
    // Rounded up to leave room for the whole glyph: 17.2 gives an edge of 18.
    const int edge = int(std::ceil(size_));
    return {edge, edge};
}

void IconLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(iconFont(size_));
    painter.setPen(color_);
    painter.drawText(rect(), Qt::AlignCenter, iconGlyphName(icon_));
}

}  // namespace tolvane
