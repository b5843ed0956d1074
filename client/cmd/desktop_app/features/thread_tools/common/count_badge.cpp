/*
 * Shows a number as bold text on a rounded pill; setCount() stores the text and requests both a
 * new layout and a repaint, and badgeFont() serves measuring and painting alike so that the two
 * agree.
 */
#include "features/thread_tools/common/count_badge.h"

#include "core/widgets/theme_context.h"

#include <QFontMetrics>
#include <QPainter>

namespace tolvane {

CountBadge::CountBadge(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CountBadge::setCount(int count)
{
    text_ = QString::number(count);
    updateGeometry();
    update();
}

QFont CountBadge::badgeFont() const
{
    QFont font = this->font();
    font.setPixelSize(int(kFontSize));
    font.setBold(true);
    return font;
}

QSize CountBadge::sizeHint() const
{
    const int textWidth = QFontMetrics(badgeFont()).horizontalAdvance(text_);
    // Never narrower than high: text 5 wide gives max(16, 15) = 16, a circle, and text 14 wide
    // gives 24.
    return {qMax(kHeight, textWidth + 2 * kPadding), kHeight};
}

void CountBadge::paintEvent(QPaintEvent*)
{
    const ColorScheme& colors = themeOf(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.error);
    const QRectF pill(0, (height() - kHeight) / 2.0, width(), kHeight);
    painter.drawRoundedRect(pill, kHeight / 2.0, kHeight / 2.0);
    painter.setPen(colors.onError);
    painter.setFont(badgeFont());
    painter.drawText(pill, Qt::AlignCenter, text_);
}

} // namespace tolvane
