#include "core/widgets/tool_page_stack.h"

#include "core/widgets/clear_layout.h"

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
    removeWidget(top);
    setCurrentIndex(count() - 1);
    retireWidget(top);
}

}  // namespace tolvane
