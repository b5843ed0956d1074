/*
 * Keeps pages in the order they were pushed and shows the last one, so push, pop and Escape all
 * work at the top end, and widgets inside a page find the stack through their parents.
 */
#include "features/lan_share/presentation/common/lan_page_stack.h"

#include "core/widgets/navigation/escape_goes_back.h"

namespace tolvane {

LanPageStack::LanPageStack(QWidget* root, QWidget* parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("lan_page_stack"));
    addWidget(root);
    goBackOnEscape(this, [this] {
        if (count() > 1 || leave)
            pop(top());
    });
}

LanPageStack* LanPageStack::of(const QWidget* widget)
{
    for (QWidget* at = widget ? widget->parentWidget() : nullptr; at; at = at->parentWidget()) {
        if (auto* stack = qobject_cast<LanPageStack*>(at))
            return stack;
    }
    return nullptr;
}

void LanPageStack::push(QWidget* page)
{
    addWidget(page);
    setCurrentWidget(page);
}

void LanPageStack::pop(QWidget* page)
{
    const int at = indexOf(page);
    if (at == 0 && leave) {
        leave();
        return;
    }
    // Covers the root without `leave`, and -1 for a page that is not in the stack, such as one
    // already popped.
    if (at <= 0)
        return;
    // Goes from the top down: with 4 pages, popping index 2 removes 3, then 2, and shows 1.
    // Deletion is deferred because the call may come from a button on the page being removed.
    while (count() > at) {
        QWidget* last = widget(count() - 1);
        removeWidget(last);
        last->hide();
        last->deleteLater();
    }
    setCurrentIndex(count() - 1);
}

} // namespace tolvane
