/*
 * Paints the gradient box on whatever painter it is given, and wraps the same painting in a small
 * fixed-size widget with a glyph on top. The widget keeps the glyph's name and the sizes but no
 * colours. Those are looked up at each paint, so a repaint is enough to pick up another theme.
 */
#include "core/widgets/cards/gradient_icon_badge.h"

#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace tolvane {

namespace {

class IconBadge : public QWidget {
public:
    IconBadge(const QString& glyph, double glyphSize, double radius, QWidget* parent)
        : QWidget(parent), glyph_(glyph), glyphSize_(glyphSize), radius_(radius)
    {
        // Eight points of room on each side of the glyph: a size of 20 gives a badge of 36. A
        // fraction is cut off, so 20.5 gives 36 too.
        const int side = int(glyphSize + 16);
        setFixedSize(side, side);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ThemeData& theme = themeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintGradientBadge(painter, rect(), radius_, theme);
        const QPixmap glyph = glyphPixmap(glyph_, glyphSize_, theme.colorScheme.primary, devicePixelRatioF());
        // The logical size, pixels divided by the pixmap's own ratio, since the widget is measured
        // in the same units: a glyph 20 wide in a badge of 36 starts at 8.
        const QSizeF size = glyph.deviceIndependentSize();
        painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), glyph);
    }

private:
    QString glyph_;
    double glyphSize_;
    double radius_;
};

}  // namespace

void paintGradientBadge(QPainter& painter, const QRectF& rect, double radius, const ThemeData& theme)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0, theme.colorScheme.primaryContainer);
    gradient.setColorAt(1, theme.colorScheme.secondaryContainer);
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, gradient);
}

QWidget* iconBadge(const QString& glyph, double glyphSize, double radius, QWidget* parent)
{
    return new IconBadge(glyph, glyphSize, radius, parent);
}

}  // namespace tolvane
