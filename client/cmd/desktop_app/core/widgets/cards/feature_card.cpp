#include "core/widgets/cards/feature_card.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>

namespace tolvane {

namespace {

constexpr double radius = 16;
constexpr int padding = 20;
constexpr int iconPadding = 8;
constexpr double iconBoxRadius = 12;
constexpr double iconSize = 26;
constexpr double gradientFrom = 0.2;
constexpr double gradientTo = 0.05;
constexpr double borderOpacity = 0.5;

class GradientIconBox : public QWidget {
public:
    GradientIconBox(AppIcon icon, const QColor& color) : color_(color)
    {
        auto* layout = rowLayout(this, {iconPadding, iconPadding, iconPadding, iconPadding});
        layout->addWidget(new IconLabel(icon, iconSize, color));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, withAlpha(color_, gradientFrom));
        gradient.setColorAt(1, withAlpha(color_, gradientTo));
        QPainter painter(this);
        paintRoundedBox(painter, rect(), iconBoxRadius, gradient);
    }

private:
    QColor color_;
};

}  // namespace

FeatureCard::FeatureCard(AppIcon icon, const QString& title, const QString& description,
                         const QColor& color, std::function<void()> onTap, const QString& tapKey,
                         QWidget* parent)
    : TappableCard(std::move(onTap), parent), color_(color)
{
    setObjectName(tapKey);
    setAccessibleName(title);
    auto* column = columnLayout(this, {padding, padding, padding, padding}, 0);
    column->addWidget(new GradientIconBox(icon, color), 0, Qt::AlignLeft);
    // The free height goes 2 : 1 to the space above the texts and to the description.
    column->addStretch(2);
    column->addWidget(themedElidedLabel(title, 1, sizeLook(16, 700, onSurface())));
    column->addSpacing(8);
    column->addWidget(themedElidedLabel(description, 2, styleLook(&TextTheme::bodySmall, onSurfaceVariant())),
                      1, Qt::AlignTop);
}

void FeatureCard::paintEvent(QPaintEvent*)
{
    const auto& theme = themeOf(this);
    QPainter painter(this);
    const QColor fill = theme.components.card.fill;
    paintRoundedBox(painter, rect(), radius, hovered() ? lerpColor(fill, theme.hoverColor, 0.5) : fill,
                    BorderSide{withAlpha(theme.components.divider.color, borderOpacity), 1});
}

}  // namespace tolvane
