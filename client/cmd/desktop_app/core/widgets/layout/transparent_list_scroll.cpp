#include "core/widgets/layout/transparent_list_scroll.h"

#include "core/widgets/layout/bare_list_scroll.h"

#include <QScrollArea>
#include <QString>
#include <QVBoxLayout>

namespace tolvane {

TransparentListScroll addTransparentListScroll(QVBoxLayout* column)
{
    const BareListScroll parts = bareListScroll(QString(), 0);
    parts.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(parts.scroll, 1);
    return {parts.scroll, parts.rows};
}

} // namespace tolvane
