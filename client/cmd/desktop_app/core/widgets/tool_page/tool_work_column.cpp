#include "core/widgets/tool_page/tool_work_column.h"

#include "core/widgets/focus/focus_order.h"

#include <QEvent>
#include <QSpacerItem>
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
    add(section, stretch, false);
}

void ToolWorkColumn::addResult(QWidget* card)
{
    add(card, 0, true);
}

void ToolWorkColumn::add(QWidget* widget, int stretch, bool result)
{
    auto* gap = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column_->addItem(gap);
    column_->addWidget(widget, stretch);
    placed_.append({widget, gap, result});
    widget->installEventFilter(this);
    spaceSections();
}

void ToolWorkColumn::spaceSections()
{
    bool any = false;
    for (const Placed& placed : placed_) {
        const bool shown = !placed.widget->isHidden();
        // An outcome keeps its closer gap under whatever stands before it.
        const int gap = !shown ? 0 : placed.result ? kResultGap : any ? sectionGap_ : 0;
        placed.gap->changeSize(0, gap, QSizePolicy::Minimum, QSizePolicy::Fixed);
        any = any || shown;
    }
    column_->invalidate();
}

bool ToolWorkColumn::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) && watched->isWidgetType()) {
        spaceSections();
    }
    return QWidget::eventFilter(watched, event);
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
