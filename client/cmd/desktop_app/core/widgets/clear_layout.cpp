/*
 * Takes widgets and layouts out of a view that is about to be rebuilt. Widgets are detached now
 * and deleted later, while layouts and their items are deleted on the spot.
 */
#include "core/widgets/clear_layout.h"

#include <QLayout>
#include <QWidget>

namespace tolvane {

void retireWidget(QWidget* widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

void retireFromLayout(QLayout* layout, QWidget* view)
{
    if (view) {
        layout->removeWidget(view);
        retireWidget(view);
    }
}

void clearLayout(QLayout* layout)
{
    if (!layout)
        return;
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            retireWidget(widget);
        } else if (QLayout* inner = item->layout()) {
            clearLayout(inner);
        }
        // takeAt hands the item to the caller. For a nested layout the item is the layout itself,
        // emptied just above.
        delete item;
    }
}

void dropLayout(QWidget* container, LayoutWidgets widgets)
{
    if (!container || !container->layout())
        return;
    if (widgets == LayoutWidgets::retire)
        clearLayout(container->layout());
    // A widget accepts a new layout only once its old one is gone.
    delete container->layout();
}

} // namespace tolvane
