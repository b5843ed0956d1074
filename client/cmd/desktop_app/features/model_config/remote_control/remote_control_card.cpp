/*
 * Paints a themed rounded box behind the card's children, reading the colours at each paint.
 */
#include "features/model_config/remote_control/remote_control_card.h"

#include "core/widgets/rounded_box.h"
#include "core/widgets/theme_context.h"

#include <QPainter>

namespace tolvane {

RemoteControlCard::RemoteControlCard(QWidget* parent) : QFrame(parent)
{
    // The margins inset only the children; the box below is painted over the full rectangle.
    setContentsMargins(kInset, kInset, kInset, kInset);
}

void RemoteControlCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& colors = themeOf(this).colorScheme;
    paintRoundedBox(painter, QRectF(rect()), kRadius, colors.surfaceContainerLow, BorderSide{colors.outlineVariant, 1});
}

} // namespace tolvane
