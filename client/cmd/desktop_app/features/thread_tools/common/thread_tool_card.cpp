#include "features/thread_tools/common/thread_tool_card.h"

#include "core/widgets/rounded_box.h"
#include "core/widgets/theme_context.h"

#include <QPainter>

namespace tolvane {

ThreadToolCard::ThreadToolCard(QWidget* parent)
    : QFrame(parent)
{
    setContentsMargins(kInset, kInset, kInset, kInset);
}

void ThreadToolCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& colors = themeOf(this).colorScheme;
    paintRoundedBox(painter, QRectF(rect()), kRadius, colors.surfaceContainerLow,
        BorderSide{colors.outlineVariant, 1});
}

} // namespace tolvane
