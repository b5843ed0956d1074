/*
 * Gives plain scroll areas an accessible interface whose children are worked out afresh by
 * partsOf() at each call. Counting, fetching, searching and hit testing all use that list, so they
 * agree on order, and no index is trusted from an earlier call.
 */
#include "core/widgets/layout/scroll_area_accessible.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QScrollBar>

namespace tolvane {

namespace {

// The children as Qt's own interface lists them.
QWidgetList partsOf(const QAbstractScrollArea* area)
{
    QWidgetList parts;
    if (QWidget* viewport = area->viewport()) {
        parts.append(viewport);
    }
    for (const QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
        if (bar != nullptr && bar->isVisible()) {
            // The bar's parent is listed, not the bar: Qt puts each scroll bar in a container
            // widget of its own.
            parts.append(bar->parentWidget());
        }
    }
    if (QWidget* corner = area->cornerWidget(); corner != nullptr && corner->isVisible()) {
        parts.append(corner);
    }
    return parts;
}

class ScrollAreaInterface final : public QAccessibleWidget {
public:
    explicit ScrollAreaInterface(QAbstractScrollArea* area) : QAccessibleWidget(area, QAccessible::Client) {}

    bool isValid() const override { return QAccessibleWidget::isValid() && area()->viewport() != nullptr; }

    int childCount() const override { return int(partsOf(area()).size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QWidgetList parts = partsOf(area());
        // The list may have shrunk since the caller counted, so the index is checked against the
        // same copy it is read from.
        return index >= 0 && index < parts.size() ? QAccessible::queryAccessibleInterface(parts.at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr || child->object() == nullptr) {
            return -1;
        }
        // An object that is no widget casts to null, which the list never holds, so it gives -1
        // like any stranger.
        return int(partsOf(area()).indexOf(qobject_cast<QWidget*>(child->object())));
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!area()->isVisible()) {
            return nullptr;
        }
        for (QWidget* part : partsOf(area())) {
            // Accessibility asks in screen coordinates, so each part's rectangle is mapped to
            // them.
            if (QRect(part->mapToGlobal(QPoint(0, 0)), part->size()).contains(x, y)) {
                return QAccessible::queryAccessibleInterface(part);
            }
        }
        return nullptr;
    }

private:
    QAbstractScrollArea* area() const { return static_cast<QAbstractScrollArea*>(widget()); }
};

// Asked for each class of an object from the most derived up, before Qt's own factory: these two
// names are reached only by scroll areas that no interface of their own kind reads.
QAccessibleInterface* scrollAreaInterface(const QString& className, QObject* object)
{
    // Null passes the question on, so other classes get their interface elsewhere.
    if (className != QLatin1String("QAbstractScrollArea") && className != QLatin1String("QScrollArea")) {
        return nullptr;
    }
    auto* area = qobject_cast<QAbstractScrollArea*>(object);
    return area != nullptr ? new ScrollAreaInterface(area) : nullptr;
}

}  // namespace

void installScrollAreaAccessible()
{
    // A static local is initialised once, so repeated calls install the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(scrollAreaInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace tolvane
