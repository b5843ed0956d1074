/*
 * Supplies the colours, chips, usage bars and wrapping tiles that the status cards are put
 * together from. Colours travel as functions of the theme and are resolved only when one is at
 * hand, so a widget can follow a theme change. The chip variants share one builder, and
 * StatTileWrap uses a single routine both to measure and to place its tiles.
 */
#include "features/plugin_settings/image/ocr_status_parts.h"

#include "core/theme/status_visual_theme.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

ColorFn bandColour(StatusBand band)
{
    return [band](const ThemeData& t) {
        const StatusVisualTheme& s = statusVisualOf(t);
        switch (band) {
        case StatusBand::success:
            return s.success;
        case StatusBand::warning:
            return s.warning;
        case StatusBand::error:
            return s.error;
        case StatusBand::info:
            return s.info;
        // Neutral leaves the switch for the return below, which also gives the function a result
        // for a value outside the enum.
        case StatusBand::neutral:
            break;
        }
        return s.neutral;
    };
}

ColorFn tinted(ColorFn colour, double opacity)
{
    return [colour, opacity](const ThemeData& t) {
        QColor c = colour(t);
        // Replaces the alpha instead of multiplying it, so tinting an already tinted colour keeps
        // just the outer opacity.
        c.setAlphaF(opacity);
        return c;
    };
}

namespace {

QWidget* chipWith(const QString& glyph, double iconSize, const QString& text, double textSize, double radius, ColorFn colour,
    const QString& key)
{
    auto* box = new TintedBox(tinted(colour, 0.1), radius);
    // The side padding follows the radius: 6 for the chips with radius 4, and 8 for the rounder
    // status chips with radius 12.
    auto* row = rowLayout(box, {radius > 4 ? 8 : 6, 2, radius > 4 ? 8 : 6, 2}, 4);
    // Plain chips pass no glyph and so get no icon label. A keyed chip names its icon after the
    // key with "_icon" added.
    if (!glyph.isEmpty()) {
        row->addWidget(glyphLabel(glyph, iconSize, colour, key.isEmpty() ? QString() : key + QStringLiteral("_icon")));
    }
    row->addWidget(themedLabel(text, sizeLook(textSize, 500, colour), key));
    return box;
}

} // namespace

QWidget* chip(const QString& text, ColorFn colour, const QString& key)
{
    return chipWith({}, 0, text, 11, 4, std::move(colour), key);
}

QWidget* featureChip(const QString& glyph, const QString& text, ColorFn colour, const QString& key)
{
    return chipWith(glyph, 12, text, 11, 4, std::move(colour), key);
}

QWidget* statusChip(const QString& glyph, const QString& text, bool on, bool inverted, const QString& key)
{
    // Inverted is for states that are bad when on: on is error and off is success. Otherwise on is
    // success and off is merely neutral.
    const StatusBand band = inverted ? (on ? StatusBand::error : StatusBand::success) : (on ? StatusBand::success : StatusBand::neutral);
    return chipWith(glyph, 14, text, 12, 12, bandColour(band), key);
}

UsageBarFill::UsageBarFill(double share, ColorFn colour, QWidget* parent)
    : QWidget(parent), share_(std::clamp(share, 0.0, 1.0)), colour_(std::move(colour))
{
    setObjectName(QStringLiteral("ocr_usage_bar"));
    setFixedHeight(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The colour is looked up while painting, so a repaint is enough to pick up a new theme.
    watchTheme(this, [this] { update(); });
}

QColor UsageBarFill::colour() const
{
    return colour_(themeOf(this));
}

void UsageBarFill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = colour();
    QColor track = fill;
    track.setAlphaF(0.2);
    const QRectF whole(rect());
    paintRoundedBox(painter, whole, 4, track);
    // A zero share leaves the faint track alone. A share of 0.25 on a bar 200 wide fills 50.
    if (share_ > 0) {
        paintRoundedBox(painter, QRectF(whole.x(), whole.y(), whole.width() * share_, whole.height()), 4, fill);
    }
}

QWidget* usageBar(const QString& label, std::int64_t current, std::int64_t maximum, const QString& unit, StatusBand band)
{
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0}, 4);
    auto* row = new QHBoxLayout;
    row->addWidget(themedLabel(label, styleLook(&TextTheme::bodySmall, onSurface())), 1);
    const QString suffix = unit.isEmpty() ? QString() : QStringLiteral(" ") + unit;
    // The text keeps the real numbers even when the bar is capped: 6 of 4 reads "6 / 4" beside a
    // full bar.
    row->addWidget(themedLabel(QString::number(current) + suffix + QStringLiteral(" / ") + QString::number(maximum) + suffix,
        sizeLook(12, 700, onSurface()), QStringLiteral("ocr_usage_value")));
    column->addLayout(row);
    column->addWidget(new UsageBarFill(barFill(double(current), double(maximum)), bandColour(band)));
    return box;
}

int statTileWidth(int available)
{
    // From 520 on, four tiles share the width less three gaps of 8, so 600 gives 144 each. Below
    // that two tiles share it less one gap, so 400 gives 196.
    const int wanted = available >= 520 ? (available - 24) / 4 : (available - 8) / 2;
    // Widths under 120 are handled apart because std::clamp needs its lower bound not to exceed
    // its upper one. At 200 the wanted 96 is raised to 120, which leaves one tile per row.
    return available < 120 ? std::max(available, 0) : std::clamp(wanted, 120, available);
}

StatTileWrap::StatTileWrap(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void StatTileWrap::addTile(QWidget* tile)
{
    // The wrap becomes the tile's Qt parent and so deletes it along with itself.
    tile->setParent(this);
    tiles_.append(tile);
    updateGeometry();
}

// Returns the height needed at this width and moves the tiles only when apply is set. Measuring
// and placing share this walk so that the reported height matches the result.
int StatTileWrap::arrange(int width, bool apply) const
{
    constexpr int spacing = 8;
    const int side = statTileWidth(width);
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (QWidget* tile : tiles_) {
        const int height = tile->hasHeightForWidth() ? tile->heightForWidth(side) : tile->sizeHint().height();
        // The test on x keeps the first tile in its row even if it is too wide, which avoids an
        // empty row. At 520 the fourth tile of 124 starts at 396 and ends exactly at the edge, so
        // it stays.
        if (x > 0 && x + side > width) {
            x = 0;
            y += rowHeight + spacing;
            rowHeight = 0;
        }
        if (apply) {
            tile->setGeometry(x, y, side, height);
        }
        rowHeight = std::max(rowHeight, height);
        x += side + spacing;
    }
    // The last row adds its height but no gap after it.
    return tiles_.isEmpty() ? 0 : y + rowHeight;
}

int StatTileWrap::heightForWidth(int width) const
{
    return arrange(width, false);
}

QSize StatTileWrap::sizeHint() const
{
    return {4 * 120 + 24, heightForWidth(4 * 120 + 24)};
}

QSize StatTileWrap::minimumSizeHint() const
{
    return {0, 0};
}

void StatTileWrap::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int height = arrange(width(), true);
    // Setting the minimum height asks the parent for a new layout, so it is done only on a change;
    // otherwise a resize could keep causing further layout passes.
    if (minimumHeight() != height) {
        setMinimumHeight(height);
    }
}

} // namespace tolvane
