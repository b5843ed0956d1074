#include "core/widgets/layout/scrolling_column.h"

#include "core/widgets/layout/box_layout.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

QVBoxLayout* addScrollingColumn(QBoxLayout* layout, int spacing, const QMargins& margins)
{
    auto* scroll = framelessScrollArea();
    auto* content = new QWidget;
    auto* column = columnLayout(content, margins, spacing);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);
    return column;
}

} // namespace tolvane
