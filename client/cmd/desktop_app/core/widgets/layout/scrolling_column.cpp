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
        const int whole = part.heightForWidth(part.width() + bar->sizeHint().width());
        return part.heightForWidth(part.width()) + beside <= view && whole + beside > view ? whole : 0;
    }
    return 0;
}

} // namespace tolvane
