#include "features/run_workspace/goals/goals_look.h"

#include "core/widgets/scrolling_column.h"
#include "core/widgets/theme_context.h"

#include <QLayout>
#include <QScrollArea>

#include <algorithm>

namespace tolvane {

void fitGoalDialogScroll(QScrollArea* scroll, QWidget* parent, double heightFactor)
{
    if (QLayout* layout = scroll->widget()->layout()) {
        layout->invalidate();
        layout->activate();
    }
    const int wanted = scroll->widget()->sizeHint().height();
    const int limit = parent ? int(windowSizeOf(parent).height() * heightFactor) : wanted;
    scroll->setFixedHeight(std::min(wanted, limit));
}

QScrollArea* goalDialogScroll(QWidget* form, QWidget* parent, double heightFactor)
{
    auto* scroll = framelessScrollArea();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(form);
    fitGoalDialogScroll(scroll, parent, heightFactor);
    return scroll;
}

} // namespace tolvane
