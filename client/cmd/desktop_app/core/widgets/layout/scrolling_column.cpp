#include "core/widgets/layout/scrolling_column.h"

#include "core/widgets/layout/box_layout.h"

#include <QScrollArea>
#include <QScrollBar>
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

int heightWhileItsBarStands(const QWidget& part)
{
    for (QWidget* above = part.parentWidget(); above != nullptr; above = above->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(above);
        if (area == nullptr) {
            continue;
        }
        const QScrollBar* bar = area->verticalScrollBar();
        QWidget* content = area->widget();
        if (area->verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded || !bar->isVisible() || content == nullptr
            || !content->isAncestorOf(&part)) {
            return 0;
        }
        // What the content holds above and below the part, the same at either width.
        const int beside = content->height() - part.height();
        const int view = area->viewport()->height();
        // The part's width without the bar, from the area's viewport beside it: while the area
        // shows or hides its bar, its content may still stand at the other width.
        const int barWidth = bar->sizeHint().width();
        const int widest = area->viewport()->width() + barWidth - (content->width() - part.width());
        const int whole = part.heightForWidth(widest);
        return part.heightForWidth(widest - barWidth) + beside <= view && whole + beside > view ? whole : 0;
    }
    return 0;
}

} // namespace tolvane
