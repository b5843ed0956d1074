#include "core/widgets/navigation/tool_page_stack.h"

#include "core/async/guarded_launch.h"
#include "core/router/leave_guard.h"
#include "core/widgets/layout/clear_layout.h"

#include <QPointer>

namespace tolvane {

ToolPageStack::ToolPageStack(QWidget* root, QWidget* parent) : QStackedWidget(parent)
{
    addWidget(root);
}

void ToolPageStack::push(QWidget* page)
{
    addWidget(page);
    setCurrentWidget(page);
}

void ToolPageStack::pop()
{
    if (count() <= 1) {
        return;
    }
    QWidget* top = widget(count() - 1);
    if (!leaveHeld({top})) {
        takeOff(top);
        return;
    }
    launchGuarded([](QPointer<ToolPageStack> self, QPointer<QWidget> asked) -> QCoro::Task<void> {
        QCoro::Task<bool> asking = askToLeave({asked});
        const bool mayLeave = co_await std::move(asking);
        // Only the page asked goes, and only while it is still the top one.
        if (mayLeave && self && asked && self->count() > 1 && self->widget(self->count() - 1) == asked) {
            self->takeOff(asked);
        }
    }(this, top));
}

void ToolPageStack::takeOff(QWidget* top)
{
    removeWidget(top);
    setCurrentIndex(count() - 1);
    retireWidget(top);
}

}  // namespace tolvane
