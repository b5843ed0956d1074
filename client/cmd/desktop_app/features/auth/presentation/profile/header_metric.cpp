/*
 * Builds and paints one tinted figure: icon, value and label stacked in a column, over a rounded
 * box drawn in paintEvent. The colour is kept as a function of the theme and resolved on demand,
 * so painting and color() use the theme in force at that moment. The setters change the existing
 * child widgets and never rebuild them.
 */
#include "features/auth/presentation/profile/header_metric.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "features/auth/presentation/widgets/glyph_icon.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kWidth = 112;
constexpr int kPadding = 10;
constexpr double kRadius = 12;
constexpr double kIconSize = 20;
constexpr double kFillAlpha = 0.08;
constexpr double kBorderAlpha = 0.24;
}  // namespace

HeaderMetric::HeaderMetric(const QString& label, const QString& value, const QString& glyph, Color color,
                           QWidget* parent)
    : QWidget(parent), color_(color)
{
    setFixedWidth(kWidth);
    auto* column = columnLayout(this, {kPadding, kPadding, kPadding, kPadding}, 2);
    icon_ = new GlyphIcon(glyph, kIconSize, color);
    column->addWidget(icon_);
    value_ = themedLabel(value, styleLook(&TextTheme::titleMedium, color, 1.0,
                                          QFont::Bold));
    value_->setWordWrap(false);
    label_ = themedLabel(label, styleLook(&TextTheme::labelSmall, onSurfaceVariant()));
    label_->setWordWrap(false);
    column->addWidget(value_);
    column->addWidget(label_);
}

void HeaderMetric::setValue(const QString& value)
{
    value_->setText(value);
}

void HeaderMetric::setLabel(const QString& label)
{
    label_->setText(label);
}

void HeaderMetric::setColor(Color color)
{
    // The argument is moved from here, so the lines below must read color_. The icon and the value
    // label were given the colour separately, and each has to be told of the new one; update()
    // repaints the box.
    color_ = std::move(color);
    icon_->setColor(color_);
    setThemedLook(value_, styleLook(&TextTheme::titleMedium, color_, 1.0, QFont::Bold));
    update();
}

QString HeaderMetric::value() const
{
    return value_->text();
}

QString HeaderMetric::label() const
{
    return label_->text();
}

QColor HeaderMetric::color() const
{
    // Calling an empty std::function throws, so a metric needs a real colour function from
    // construction on.
    return color_(themeOf(this));
}

void HeaderMetric::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = color();
    fill.setAlphaF(kFillAlpha);
    QColor edge = color();
    edge.setAlphaF(kBorderAlpha);
    paintRoundedBox(painter, QRectF(rect()), kRadius, fill, BorderSide{edge, 1});
}

}  // namespace tolvane
