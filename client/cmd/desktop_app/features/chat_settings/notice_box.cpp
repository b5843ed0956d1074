/*
 * Paints a filled, rounded background behind the widget's children, looking the colour up on each
 * paint so that a repaint after a theme change uses the new one.
 */
#include "features/chat_settings/notice_box.h"

#include "core/theme/theme_data.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>

namespace tolvane {
namespace {

constexpr double kRadius = 12;

} // namespace

NoticeBox::NoticeBox(QWidget* parent)
    : QWidget(parent)
{
}

void NoticeBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& colors = themeOf(this).colorScheme;
    paintRoundedBox(painter, QRectF(rect()), kRadius, colors.surfaceContainerHigh);
}

} // namespace tolvane
