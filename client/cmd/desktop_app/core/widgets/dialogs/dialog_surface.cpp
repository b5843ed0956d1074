#include "core/widgets/dialogs/dialog_surface.h"

#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>

namespace tolvane {

DialogSurface::DialogSurface(std::optional<double> radius, QWidget* parent)
    : QWidget(parent), radius_(radius)
{
    setObjectName(QStringLiteral("dialog_surface"));
}

double DialogSurface::radius() const
{
    return radius_.value_or(themeOf(this).components.dialog.radius);
}

void DialogSurface::paintEvent(QPaintEvent*)
{
    const auto& style = themeOf(this).components.dialog;
    QPainter painter(this);
    // The square bottom: the rounded box reaches below the widget, which clips its lower corners.
    const QRectF box = squareBottom_ ? QRectF(rect()).adjusted(0, 0, 0, radius() + 2) : QRectF(rect());
    paintRoundedBox(painter, box, radius(), style.background, style.border.value_or(BorderSide{}));
}

}  // namespace tolvane
