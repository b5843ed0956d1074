/*
 * Draws the themed rounded box behind whatever a subclass or caller adds to its padded column, and
 * repaints when the theme changes.
 */
#include "features/mcp/presentation/views/mcp_card.h"

#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kPadding = 16;
constexpr int kSpacing = 6;
constexpr double kRadius = 12;

} // namespace

MCPCard::MCPCard(QWidget* parent) : QWidget(parent), column_(new QVBoxLayout(this))
{
    column_->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column_->setSpacing(kSpacing);
    watchTheme(this, [this] { update(); });
}

void MCPCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& colors = themeOf(this).colorScheme;
    // The half-pixel inset puts the edge on pixel centres: in a 100 px wide card it runs from 0.5
    // to 99.5, so a 1 px line centred on it fills whole pixels.
    paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, colors.surfaceContainerLow,
        BorderSide{colors.outlineVariant, 1});
}

} // namespace tolvane
