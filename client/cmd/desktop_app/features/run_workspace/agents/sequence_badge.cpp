/*
 * Draws a number or other short text centred on a filled pill whose fixed size is derived from the
 * bold badge font.
 */
#include "features/run_workspace/agents/sequence_badge.h"

#include "core/widgets/theme/theme_context.h"

#include <QFontMetrics>
#include <QPainter>

namespace tolvane {

SequenceBadge::SequenceBadge(QString text, QWidget* parent)
    : QWidget(parent)
    , text_(std::move(text))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text_);
}

// Shared by sizeHint() and paintEvent(), so the measured width matches the drawn text.
QFont SequenceBadge::badgeFont() const
{
    QFont font = this->font();
    font.setPixelSize(int(kFontSize));
    font.setBold(true);
    return font;
}

QSize SequenceBadge::sizeHint() const
{
    const int textWidth = QFontMetrics(badgeFont()).horizontalAdvance(text_);
    // A text 8 pixels wide needs 8 + 12 = 20 and gets the 22 pixel circle; one 16 wide gives 28, a
    // pill.
    return {qMax(kDiameter, textWidth + 2 * kPadding), kDiameter};
}

void SequenceBadge::paintEvent(QPaintEvent*)
{
    const ColorScheme& colors = themeOf(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.secondaryContainer);
    const QRectF pill(0, (height() - kDiameter) / 2.0, width(), kDiameter);
    painter.drawRoundedRect(pill, kDiameter / 2.0, kDiameter / 2.0);
    painter.setPen(colors.onSecondaryContainer);
    painter.setFont(badgeFont());
    painter.drawText(pill, Qt::AlignCenter, text_);
}

} // namespace tolvane
