#include "core/widgets/layout/clear_layout.h"

#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <utility>

namespace tolvane {

namespace {

// In the middle of its own show: no longer hidden, not visible yet, in a parent that is.
bool insideItsOwnShow(const QWidget* widget)
{
    return !widget->isHidden() && !widget->isVisible() && widget->parentWidget() && widget->parentWidget()->isVisible();
}

// How many keeps live now (UI thread only), and the widgets retired under them.
int keeps = 0;
QList<QPointer<QWidget>>& keptWidgets()
{
    static QList<QPointer<QWidget>> kept;
    return kept;
}

// Qt clears a widget's remembered focus as it leaves its parent only along the widget's own
// focus child: a parent above can still name a control inside it, one given the focus while it
// or the widget was hidden (Qt notes such a focus on the hidden widgets alone). Deleted with the
// widget, that control stays named there, and a read of the parent's focus, Qt's own among them
// (a stacked widget changing pages), reads freed memory. Each control inside the widget that a
// parent above names gives up the focus while it still lives: found by its address among the
// widget's own, so nothing already gone is touched.
void releaseFocusNamedAbove(QWidget* widget)
{
    QList<QWidget*> named;
    for (QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (QWidget* focus = up->focusWidget(); focus != nullptr && !named.contains(focus)) {
            named.append(focus);
        }
        if (up->isWindow()) {
            break;
        }
    }
    if (named.isEmpty()) {
        return;
    }
    QList<QWidget*> inside = widget->findChildren<QWidget*>();
    inside.append(widget);
    for (QWidget* focus : named) {
        if (inside.contains(focus)) {
            focus->clearFocus();
        }
    }
}

void deleteWhenFree(QWidget* widget)
{
    if (keeps > 0)
        keptWidgets().append(widget);
    else
        widget->deleteLater();
}

}  // namespace

RetiredWidgetsKept::RetiredWidgetsKept()
{
    ++keeps;
}

RetiredWidgetsKept::~RetiredWidgetsKept()
{
    if (--keeps > 0)
        return;
    // One that its own code deleted meanwhile is skipped.
    for (const QPointer<QWidget>& widget : std::exchange(keptWidgets(), {})) {
        if (widget)
            widget->deleteLater();
    }
}

void retireWidget(QWidget* widget)
{
    if (!widget)
        return;
    const bool showing = insideItsOwnShow(widget);
    widget->hide();
    releaseFocusNamedAbove(widget);
    // A show under way goes on after hide(); without a parent the widget would be finished as a
    // window of its own. Under a parent that is never shown that show ends out of sight.
    QWidget* const retirement = showing ? new QWidget : nullptr;
    widget->setParent(retirement);
    deleteWhenFree(retirement ? retirement : widget);
}

void retireInPlace(QWidget* widget)
{
    if (!widget)
        return;
    if (insideItsOwnShow(widget)) {
        retireWidget(widget);
        return;
    }
    widget->hide();
    deleteWhenFree(widget);
}

void retireFromLayout(QLayout* layout, QWidget* view)
{
    if (view) {
        layout->removeWidget(view);
        retireWidget(view);
    }
}

void replaceScrollContent(QScrollArea* area, QWidget* content)
{
    if (QWidget* old = area->widget()) {
        releaseFocusNamedAbove(old);  // before the area takes it out of the tree
    }
    retireWidget(area->takeWidget());
    area->setWidget(content);
}

void clearLayout(QLayout* layout)
{
    clearLayout(layout, {});
}

void dropLayout(QWidget* container, LayoutWidgets widgets)
{
    if (!container || !container->layout())
        return;
    if (widgets == LayoutWidgets::retire)
        clearLayout(container->layout());
    delete container->layout();
}

void layOutAgain(QWidget* container, const std::function<void()>& arrange)
{
    dropLayout(container, LayoutWidgets::keep);
    arrange();
    // At once, also inside the container's own show (the old form would stay a turn otherwise);
    // not for one without a parent yet, a window, whose layout would also fix its minimum size.
    if (container->layout() != nullptr && container->parentWidget() != nullptr)
        container->layout()->activate();
}

namespace {

bool isKept(QWidget* widget, const QList<QWidget*>& keep)
{
    return keep.contains(widget);
}

// Kept widgets inside one that leaves move to the layout's widget before it is deleted.
void rescueKept(QWidget* leaving, QWidget* home, const QList<QWidget*>& keep)
{
    for (QWidget* kept : keep) {
        if (kept && leaving->isAncestorOf(kept)) {
            // Not hide(): a widget hidden on purpose would stay hidden when it is placed again.
            releaseFocusNamedAbove(kept);
            kept->setParent(home);
        }
    }
}

void clearItems(QLayout* layout, QWidget* home, const QList<QWidget*>& keep)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            if (!isKept(widget, keep)) {
                rescueKept(widget, home, keep);
                retireWidget(widget);
            }
        } else if (QLayout* inner = item->layout()) {
            clearItems(inner, home, keep);
        }
        delete item;
    }
}

} // namespace

void clearLayout(QLayout* layout, const QList<QWidget*>& keep)
{
    if (layout)
        clearItems(layout, layout->parentWidget(), keep);
}

} // namespace tolvane
