/*
 * Assembles a static card from a fixed light bulb, a title row and a body text, and keeps no
 * handle to any of them. The text cannot be changed afterwards through this function; a page that
 * needs other words builds another card.
 */
#include "features/convert/presentation/components/convert_tip_card.h"

#include "features/convert/presentation/components/convert_card_frame.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

namespace tolvane {

namespace {

constexpr double kTipGlyphSize = 18;

}  // namespace

QWidget* convertTipCard(const QString& title, const QString& text)
{
    // Created without a parent, so the caller has to place it in a layout or otherwise take
    // ownership.
    auto* card = new ConvertCardFrame;
    auto* column = columnLayout(card, {14, 12, 14, 12}, 6);
    auto* header = rowLayout(8);
    header->addWidget(glyphLabel(QStringLiteral("lightbulb_outline"), kTipGlyphSize, onSurfaceVariant()));
    header->addWidget(themedLabel(title, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)), 1);
    column->addLayout(header);
    column->addWidget(themedLabel(text, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    return card;
}

}  // namespace tolvane
