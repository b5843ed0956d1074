/*
 * Raises an accessibility alert for a widget, and does nothing without a widget or while
 * accessibility is inactive.
 */
#include "features/sidebar/presentation/live_announcement.h"

#include <QAccessible>
#include <QWidget>

namespace tolvane {

void announceLive(QWidget* widget)
{
    if (!widget || !QAccessible::isActive()) {
        return;
    }
    QAccessibleEvent alert(widget, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace tolvane
