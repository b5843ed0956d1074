#include "core/widgets/tool_page/tool_work_column.h"

#include "core/widgets/focus/focus_order.h"

#include <QEvent>
#include <QVBoxLayout>

namespace tolvane {

ToolWorkColumn::ToolWorkColumn(bool narrow, int sectionGap, QWidget* parent)
    : QWidget(parent), column_(new QVBoxLayout(this)), sectionGap_(sectionGap)
{
    const int padding = narrow ? kNarrowPadding : kPadding;
    column_->setContentsMargins(padding, padding, padding, padding);
    column_->setSpacing(0);
}

void ToolWorkColumn::addSection(QWidget* section, int stretch)
{
    if (!empty_) {
        column_->addSpacing(sectionGap_);
    }
    column_->addWidget(section, stretch);
    empty_ = false;
}

void ToolWorkColumn::addResult(QWidget* card)
{
    column_->addSpacing(kResultGap);
    column_->addWidget(card);
    empty_ = false;
}

bool ToolWorkColumn::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // A column built anew joins the window's focus chain at its end, after the settings and the
    // start button that were there before it.
    if (event->type() == QEvent::ParentChange) {
        placeTabStopsWhereHeld(this);
    }
    return handled;
}

}  // namespace tolvane
