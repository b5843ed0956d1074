/*
 * Builds a new menu from the entries at each right-button release, runs it through the replaceable
 * runner and hands the chosen entry's value to the callback. The runner must return only once the
 * choice is made, since the menu lives on the stack of the handler.
 */
#include "core/widgets/focus/context_menu_region.h"

#include "core/widgets/layout/box_layout.h"

#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tolvane {

namespace {

std::optional<QVariant> runModal(QMenu& menu, const QPoint& at)
{
    if (const QAction* chosen = menu.exec(at)) {
        return chosen->data();
    }
    // Differs from a chosen entry whose QVariant is invalid: that one still reaches the callback,
    // a dismissed menu does not.
    return std::nullopt;
}

}  // namespace

ContextMenuRegion::ContextMenuRegion(QWidget* child, QList<ContextMenuEntry> items,
                                     std::function<void(const QVariant&)> onSelected,
                                     QWidget* parent)
    : QWidget(parent), items_(std::move(items)), onSelected_(std::move(onSelected)), runner_(runModal)
{
    auto* layout = columnLayout(this, {0, 0, 0, 0});
    layout->addWidget(child);
}

void ContextMenuRegion::mouseReleaseEvent(QMouseEvent* event)
{
    if (items_.isEmpty() || event->button() != Qt::RightButton) {
        event->ignore();  // passes on to whatever lies below
        return;
    }
    QMenu menu(this);
    for (const auto& item : items_) {
        auto* action = menu.addAction(item.label);
        action->setData(item.value);
        action->setObjectName(item.key);
    }
    const auto chosen = runner_(menu, event->globalPosition().toPoint());
    if (chosen && onSelected_) {
        onSelected_(*chosen);
    }
    event->accept();
}

}  // namespace tolvane
