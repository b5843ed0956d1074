#include "features/auth/presentation/widgets/auth_card.h"

#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>

namespace tolvane {

AuthCard::AuthCard(QWidget* parent) : QFrame(parent) {}

void AuthCard::paintEvent(QPaintEvent*)
{
    const CardStyle& card = themeOf(this).components.card;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = card.fill.isValid() ? card.fill : themeOf(this).colorScheme.surfaceContainerLow;
    paintRoundedBox(painter, QRectF(rect()), card.radius, fill, card.border);
}

}  // namespace tolvane
