#include "core/router/front_page_stack.h"

namespace tolvane {

FrontPageStack::FrontPageStack(QWidget* parent) : QStackedWidget(parent)
{
    // The page in front is the one measured: the stack's sizes change with it.
    connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
}

QSize FrontPageStack::sizeHint() const
{
    const QWidget* page = currentWidget();
    return page != nullptr ? page->sizeHint().expandedTo(page->minimumSize()) : QStackedWidget::sizeHint();
}

QSize FrontPageStack::minimumSizeHint() const
{
    const QWidget* page = currentWidget();
    if (page == nullptr) {
        return QStackedWidget::minimumSizeHint();
    }
    const QSize hint = page->minimumSizeHint();
    const QSize fixed = page->minimumSize();
    return {fixed.width() > 0 ? fixed.width() : hint.width(), fixed.height() > 0 ? fixed.height() : hint.height()};
}

bool FrontPageStack::hasHeightForWidth() const
{
    const QWidget* page = currentWidget();
    return page != nullptr && page->hasHeightForWidth();
}

int FrontPageStack::heightForWidth(int width) const
{
    const QWidget* page = currentWidget();
    return page != nullptr ? page->heightForWidth(width) : -1;
}

}  // namespace tolvane
