#include "core/widgets/transparent_list_scroll.h"

#include "core/widgets/box_layout.h"
#include "core/widgets/scrolling_column.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

TransparentListScroll addTransparentListScroll(QVBoxLayout* column)
{
    TransparentListScroll list;
    list.scroll = framelessScrollArea();
    list.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    list.rows = columnLayout(content, {0, 0, 0, 0}, 0);
    list.scroll->setWidget(content);
    column->addWidget(list.scroll, 1);
    return list;
}

} // namespace tolvane
