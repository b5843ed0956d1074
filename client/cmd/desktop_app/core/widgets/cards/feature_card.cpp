/*
 * Paints a tappable tile with a tinted icon box at the top and elided texts at the bottom. Taps
 * and the hover state come from TappableCard; this code adds the contents and the painting. The
 * tile's own colours are read from the theme at each paint, while the tint is handed in by the
 * caller and stays until setFeature() replaces it.
 */
#include "core/widgets/cards/feature_card.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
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
constexpr int featureCardPadding = 20;
constexpr int iconPadding = 8;
constexpr double iconBoxRadius = 12;
constexpr double iconSize = 26;
constexpr double gradientFrom = 0.2;
constexpr double gradientTo = 0.05;
constexpr double borderOpacity = 0.5;

}  // namespace

// Kept outside the unnamed namespace because the header forward-declares this class for the card's
// box_ pointer; inside it, this would be a different type.
class FeatureIconBox : public QWidget {
public:
    FeatureIconBox(AppIcon icon, const QColor& color) : color_(color), icon_(new IconLabel(icon, iconSize, color))
    {
        auto* layout = rowLayout(this, {iconPadding, iconPadding, iconPadding, iconPadding});
        layout->addWidget(icon_);
    }

    // The tint lives in two places, the gradient drawn here and the icon's own colour, and both
    // must change together. The same colour again costs no repaint.
    void setColor(const QColor& color)
    {
        if (color != color_) {
            color_ = color;
            icon_->setColor(color);
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The tint runs from 0.2 opacity at the top left to 0.05 at the bottom right, so the
        // card's fill shows through.
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, withAlpha(color_, gradientFrom));
        gradient.setColorAt(1, withAlpha(color_, gradientTo));
        QPainter painter(this);
        paintRoundedBox(painter, rect(), iconBoxRadius, gradient);
    }

private:
    QColor color_;
    IconLabel* icon_;
};

FeatureCard::FeatureCard(AppIcon icon, const QString& title, const QString& description,
                         const QColor& color, std::function<void()> onTap, const QString& tapKey,
                         QWidget* parent)
    : TappableCard(std::move(onTap), parent)
{
    setObjectName(tapKey);
    setAccessibleName(title);
    auto* column = columnLayout(this, {featureCardPadding, featureCardPadding, featureCardPadding, featureCardPadding}, 0);
    box_ = new FeatureIconBox(icon, color);
    // Aligned left, the box keeps its own width instead of stretching across the card.
    column->addWidget(box_, 0, Qt::AlignLeft);
    // The free height goes 2 : 1 to the space above the texts and to the description.
    column->addStretch(2);
    title_ = themedElidedLabel(title, 1, sizeLook(16, 700, onSurface()));
    column->addWidget(title_);
    column->addSpacing(8);
    description_ = themedElidedLabel(description, 2, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    // Aligned to the top of its share, the description stays close under the title when the card
    // is tall.
    column->addWidget(description_, 1, Qt::AlignTop);
}

void FeatureCard::setFeature(const QString& title, const QString& description, const QColor& color)
{
    // The accessible name repeats the title, so it has to be set again with it.
    setAccessibleName(title);
    title_->setText(title);
    description_->setText(description);
    box_->setColor(color);
}

void FeatureCard::paintEvent(QPaintEvent*)
{
    const auto& theme = themeOf(this);
    QPainter painter(this);
    const QColor fill = theme.components.card.fill;
    // Hovered, the fill moves halfway to the theme's hover colour.
    paintRoundedBox(painter, rect(), radius, hovered() ? lerpColor(fill, theme.hoverColor, 0.5) : fill,
                    BorderSide{withAlpha(theme.components.divider.color, borderOpacity), 1});
}

}  // namespace tolvane
