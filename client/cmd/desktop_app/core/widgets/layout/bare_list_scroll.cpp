/*
 * Builds an empty scrolling column and returns handles into one widget tree: the scroll area owns
 * the list, and the list owns its row layout.
 */
#include "core/widgets/layout/bare_list_scroll.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"

#include <QScrollArea>
#include <QString>
#include <QVBoxLayout>

namespace tolvane {

BareListScroll bareListScroll(const QString& listName, int spacing)
{
    BareListScroll parts;
    parts.scroll = framelessScrollArea();
    parts.scroll->viewport()->setAutoFillBackground(false);
    parts.list = new QWidget;
    parts.list->setObjectName(listName);
    parts.list->setAutoFillBackground(false);
    parts.rows = columnLayout(parts.list, {0, 0, 0, 0}, spacing);
    // The list already has its layout here, as QScrollArea needs for the content to show.
    parts.scroll->setWidget(parts.list);
    return parts;
}

} // namespace tolvane
