#include "core/router/page_transition.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

namespace tolvane {

void fadeIn(QWidget* page, int durationMs)
{
    auto* effect = new QGraphicsOpacityEffect(page);
    page->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", effect);
    animation->setDuration(durationMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // The effect goes when the fade ends, so a shown page paints without an extra layer.
    QObject::connect(animation, &QPropertyAnimation::finished, page,
                     [page] { page->setGraphicsEffect(nullptr); });
    animation->start();
}

}  // namespace tolvane
