#include "core/widgets/navigation/catalogue_tool_stack_page.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/navigation/tool_page_stack.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tolvane {

CatalogueToolStackPage::CatalogueToolStackPage(const QString& objectName, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    columnLayout(this, {0, 0, 0, 0});
}

void CatalogueToolStackPage::setCatalogue(QWidget* catalogue)
{
    stack_ = new ToolPageStack(catalogue);
    layout()->addWidget(stack_);
}

QWidget* CatalogueToolStackPage::topPage() const
{
    return stack_->top();
}

int CatalogueToolStackPage::depth() const
{
    return stack_->depth();
}

void CatalogueToolStackPage::push(QWidget* page)
{
    stack_->push(page);
}

void CatalogueToolStackPage::pop()
{
    stack_->pop();
}

std::function<void()> CatalogueToolStackPage::popAction()
{
    QPointer<CatalogueToolStackPage> self(this);
    return [self] {
        if (self) {
            self->pop();
        }
    };
}

}  // namespace tolvane
