/*
 * Builds a rounded card that puts a titled heading row above one control and paints its own
 * background and outline. The constructor does the assembly and hands the control to the card's
 * layout; after that the card only draws itself. Colours are read from the theme at each paint, so
 * none are stored here.
 */
#include "features/document_tools/presentation/widgets/option_card.h"

#include "core/theme/color_lerp.h"
#include "core/theme/theme_data.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/spoken_row_label.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QPainter>
#include <QPainterPath>

namespace tolvane::document_tools {

namespace {

constexpr double kRadius = 12;
constexpr int kPadding = 16;
constexpr int kChildGap = 12;

}  // namespace

// `child` must be a real widget: it is laid out and named without a null check. The title takes
// the spare width of the heading, which keeps the information icon at the right edge.
OptionCard::OptionCard(const QString& title, const QString& glyph, QWidget* child, const QString& tooltip,
                       QWidget* parent)
    : QWidget(parent)
{
    auto* column = columnLayout(this, {kPadding, kPadding, kPadding, kPadding}, kChildGap);
    auto* heading = rowLayout(8);
    heading->addWidget(glyphLabel(glyph, 18, [](const ThemeData& theme) { return theme.colorScheme.primary; }));
    heading->addWidget(themedElidedLabel(title, 2, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)), 1);
    if (!tooltip.isEmpty()) {
        auto* info = glyphLabel(QStringLiteral("info_outline"), 16, onSurfaceVariant());
        info->setToolTip(tooltip);
        heading->addWidget(info);
    }
    column->addLayout(heading);
    column->addWidget(child);
    // The title names the control the card holds, which shows no label of its own.
    nameControlByLabel(child, title);
}

void OptionCard::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Insetting by half a pixel centres the 1-wide outline on whole pixels; on the bare rect its
    // outer half would be clipped.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.fillPath(path, theme.colorScheme.surfaceContainerLow);
    painter.setPen(QPen(withAlpha(theme.colorScheme.outlineVariant, 0.5), 1));
    painter.drawPath(path);
}

}  // namespace tolvane::document_tools
