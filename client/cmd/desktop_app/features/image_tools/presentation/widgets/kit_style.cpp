#include "features/image_tools/presentation/widgets/kit_style.h"

#include "core/widgets/clear_layout.h"

#include "core/widgets/glyph_icon.h"
#include "core/widgets/soft_shadow.h"
#include "core/widgets/theme_context.h"

#include <QLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tolvane::kit {

namespace {

class IconBadge : public QWidget {
public:
    IconBadge(const QString& glyph, double glyphSize, double radius, QWidget* parent)
        : QWidget(parent), glyph_(glyph), glyphSize_(glyphSize), radius_(radius)
    {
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
        const QSizeF size = glyph.deviceIndependentSize();
        painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), glyph);
    }

private:
    QString glyph_;
    double glyphSize_;
    double radius_;
};

}  // namespace

QColor cardColor(const ThemeData& theme)
{
    return theme.components.card.fill.isValid() ? theme.components.card.fill : theme.colorScheme.surface;
}

QColor dividerColor(const ThemeData& theme)
{
    return theme.components.divider.color.isValid() ? theme.components.divider.color : theme.colorScheme.outlineVariant;
}

void paintGradientBadge(QPainter& painter, const QRectF& rect, double radius, const ThemeData& theme)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0, theme.colorScheme.primaryContainer);
    gradient.setColorAt(1, theme.colorScheme.secondaryContainer);
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, gradient);
}

void paintSoftShadow(QPainter& painter, const QRectF& box, double radius, QColor color, double blur, double spread,
                     QPointF offset)
{
    tolvane::paintSoftShadow(painter, box, radius, color, blur, spread, offset);
}

QWidget* iconBadge(const QString& glyph, double glyphSize, double radius, QWidget* parent)
{
    return new IconBadge(glyph, glyphSize, radius, parent);
}

}  // namespace tolvane::kit
