#include "features/run_workspace/routes/presentation/execution_route_card.h"

#include "core/widgets/glyph_icon.h"

#include "core/theme/app_icons.h"
#include "core/widgets/rounded_box.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/theme_watch.h"

#include <QLabel>
#include <QPainter>

#include <cmath>

namespace tolvane {

ExecutionRouteCard::ExecutionRouteCard(QWidget* parent)
    : QFrame(parent)
{
    setContentsMargins(kInset, kInset, kInset, kInset);
}

void ExecutionRouteCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& colors = themeOf(this).colorScheme;
    paintRoundedBox(painter, QRectF(rect()), kRadius, colors.surfaceContainerLow, BorderSide{colors.outlineVariant, 1});
}


}  // namespace tolvane
