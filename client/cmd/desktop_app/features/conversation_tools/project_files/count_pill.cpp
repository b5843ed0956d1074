/*
 * Draws a number as a pill whose size follows from its text, with the same pillFont() used for
 * measuring and painting so that the two agree.
 */
#include "features/conversation_tools/project_files/count_pill.h"

#include "core/widgets/theme/theme_context.h"

#include <QFontMetrics>
#include <QPainter>

namespace tolvane {

CountPill::CountPill(int count, QWidget* parent) : QWidget(parent), text_(QString::number(count))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont CountPill::pillFont() const
{
    QFont font = this->font();
    font.setPixelSize(kFontSize);
    font.setBold(true);
    return font;
}

QSize CountPill::sizeHint() const
{
    const int textWidth = QFontMetrics(pillFont()).horizontalAdvance(text_);
    // The height is also the least width: text 3 wide would need 19 and gets 20, a circle, while
    // text 12 wide gets 28.
    return {qMax(kHeight, textWidth + 2 * kPadding), kHeight};
}

void CountPill::paintEvent(QPaintEvent*)
{
    const ColorScheme& colors = themeOf(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.primaryContainer);
    painter.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
    painter.setPen(colors.onPrimaryContainer);
    painter.setFont(pillFont());
    painter.drawText(rect(), Qt::AlignCenter, text_);
}

} // namespace tolvane
