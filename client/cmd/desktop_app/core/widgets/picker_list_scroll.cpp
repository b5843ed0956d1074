#include "core/widgets/picker_list_scroll.h"

#include "core/widgets/box_layout.h"
#include "core/widgets/scrolling_column.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

QVBoxLayout* addPickerListScroll(QVBoxLayout* column)
{
    auto* scroll = framelessScrollArea();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget;
    QVBoxLayout* rows = columnLayout(list, {0, 0, 0, 0}, 0);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    return rows;
}

} // namespace tolvane
