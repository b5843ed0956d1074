// The card look of the tool file input: its own parts, or the page's content.

#include "core/widgets/tool_page/tool_file_input.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/tool_page_colors.h"

#include <QPainter>

namespace tolvane {

namespace {

constexpr double kFramedCardRadius = 12;
constexpr int kCardPadding = 20;
constexpr double kCardGlyphSize = 48;
// A card that takes drops is a landing area at least this high, its parts in its middle.
constexpr int kDropCardMinimumHeight = 180;

}  // namespace

void ToolFileInput::buildCard()
{
    setAttribute(Qt::WA_StyledBackground, false);
    if (options_.onPickFiles) {
        setCursor(Qt::PointingHandCursor);
    }
    // The page's content keeps its own margins.
    const int padding = options_.content ? 0 : kCardPadding;
    auto* column = columnLayout(this, {padding, padding, padding, padding}, 8);
    if (options_.acceptsDrops) {
        setMinimumHeight(kDropCardMinimumHeight);
        column->setAlignment(Qt::AlignCenter);
    }
    if (options_.content) {
        column->addWidget(options_.content);
        return;
    }
    column->addWidget(glyphLabel(options_.glyph, kCardGlyphSize, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignHCenter);
    addAlignedText(column, themedLabel(options_.title, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600)), Qt::AlignHCenter);
    // No subtitle, no line: an empty one would still take its height and a gap.
    if (!options_.subtitle.isEmpty()) {
        addAlignedText(column, themedLabel(options_.subtitle, styleLook(&TextTheme::bodySmall, onSurfaceVariant())), Qt::AlignHCenter);
    }
    if (!options_.acceptedTypes.isEmpty()) {
        auto* chips = new QWidget;
        auto* flow = new FlowLayout(6, 6, chips);
        for (const QString& type : options_.acceptedTypes) {
            flow->addWidget(themedLabel(type.toUpper(), styleLook(&TextTheme::labelSmall, onSurfaceVariant()),
                                        partsKey() + QStringLiteral("_extension")));
        }
        column->addWidget(chips, 0, Qt::AlignHCenter);
    }
}

void ToolFileInput::paintCard(QPainter& painter)
{
    const ThemeData& theme = themeOf(this);
    const QColor border = dragging_ ? theme.colorScheme.primary : dividerColor(theme);
    paintRoundedBox(painter, rect(), kFramedCardRadius, cardColor(theme), BorderSide{border, dragging_ ? 2.0 : 1.0});
}

}  // namespace tolvane
