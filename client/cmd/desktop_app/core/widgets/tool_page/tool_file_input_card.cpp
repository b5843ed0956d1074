// The accent card look of the tool file input.

#include "core/widgets/tool_page/tool_file_input.h"

#include "core/theme/color_lerp.h"
#include "core/theme/theme_data.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QLinearGradient>
#include <QPainter>

namespace tolvane {

namespace {

// Lays out the accent card's parts as child widgets and paints the rounded background behind them.
// Both halves get their colour from `cardAccent`, which gives a function of the theme and not a
// fixed colour, so the glyph, bubble, chips and frame can each be coloured for the theme they are
// shown in. The parts are placed from `options_`, while the background follows `dragging_` and is
// chosen afresh at each paint.
constexpr int kCardMinimumHeight = 280;
constexpr double kCardRadius = 20;
constexpr double kCardIconSize = 40;
constexpr int kCardBubblePadding = 20;

// Alpha here counts to 255, not to 1 as in the `withAlpha` calls below: 26 is about 10% opaque, 20
// about 8%.
QString accentFill(const QColor& accent, int alpha)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(accent.red()).arg(accent.green()).arg(accent.blue()).arg(alpha);
}

// The card's accent in a theme: the one the page reads in the theme in force, else the primary.
ColorFn cardAccent(const ToolFileInput::Options& options)
{
    return options.accent ? options.accent : schemeColorOf(&ColorScheme::primary);
}

}  // namespace

void ToolFileInput::buildAccentCard()
{
    setMinimumHeight(kCardMinimumHeight);
    setCursor(Qt::PointingHandCursor);
    auto* column = columnLayout(this, {24, 24, 24, 24}, 12);
    // This stretch and the one at the end share the spare height, keeping the parts in the middle
    // of a card taller than they need.
    column->addStretch(1);
    const ColorFn accent = cardAccent(options_);
    auto* bubble = glyphLabel(options_.glyph, kCardIconSize, accent);
    bubble->setContentsMargins(kCardBubblePadding, kCardBubblePadding, kCardBubblePadding, kCardBubblePadding);
    // The bubble's fill is its sheet, written again in the accent of each theme it is shown in.
    const auto fillBubble = [bubble, accent] {
        // The radius is half the glyph plus the padding, 40 / 2 + 20 = 40: half the side of an 80
        // px square, which rounds it into a circle.
        const QString sheet = QStringLiteral("background: %1; border-radius: %2px;")
                                  .arg(accentFill(accent(themeOf(bubble)), 26))
                                  .arg(int(kCardIconSize / 2 + kCardBubblePadding));
        // Setting a sheet makes Qt restyle the label, so an unchanged one is not set again.
        if (bubble->styleSheet() != sheet) {
            bubble->setStyleSheet(sheet);
        }
    };
    fillBubble();
    watchTheme(bubble, fillBubble);
    bubble_ = bubble;
    column->addWidget(bubble, 0, Qt::AlignHCenter);
    auto* title = themedLabel(options_.title, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* subtitle = themedLabel(options_.subtitle, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    subtitle->setAlignment(Qt::AlignCenter);
    column->addWidget(subtitle);
    // Without types no row is added, so the column gets no extra gap.
    if (!options_.acceptedTypes.isEmpty()) {
        auto* chips = rowLayout(8);
        chips->addStretch(1);
        for (const QString& type : options_.acceptedTypes) {
            auto* chip = themedFramedLabel(type.toUpper(), styleLook(&TextTheme::labelSmall, onSurfaceVariant(), 1.0, 600),
                                           [accent](const ThemeData& theme) {
                                               return QStringLiteral("background: %1; border-radius: 6px;")
                                                   .arg(accentFill(accent(theme), 20));
                                           });
            chip->setContentsMargins(8, 2, 8, 2);
            chips->addWidget(chip);
        }
        chips->addStretch(1);
        column->addLayout(chips);
    }
    column->addStretch(1);
}

void ToolFileInput::paintAccentCard(QPainter& painter)
{
    const ThemeData& theme = themeOf(this);
    const QColor accent = cardAccent(options_)(theme);
    // Only a drag changes the look, hovering does not: the accent fades from 15% at the top left
    // to 5% at the bottom right, and the frame grows from 1.5 to 2.
    if (dragging_) {
        QLinearGradient gradient(QPointF(rect().topLeft()), QPointF(rect().bottomRight()));
        gradient.setColorAt(0, withAlpha(accent, 0.15));
        gradient.setColorAt(1, withAlpha(accent, 0.05));
        paintRoundedBox(painter, rect(), kCardRadius, gradient, BorderSide{accent, 2.0});
    } else {
        paintRoundedBox(painter, rect(), kCardRadius, theme.colorScheme.surfaceContainerLow,
                        BorderSide{withAlpha(theme.colorScheme.outlineVariant, 0.5), 1.5});
    }
}

}  // namespace tolvane
