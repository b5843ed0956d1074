#include "features/plugin_settings/frame/scrolling_tab_body.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_surface.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

ScrollingBody makeScrollingBody(const QMargins& margins, int spacing)
{
    auto* scroll = framelessScrollArea();
    auto* content = new QWidget;
    fillWithThemeSurface(content);
    auto* column = columnLayout(content, margins, spacing);
    scroll->setWidget(content);
    return {scroll, column};
}

QVBoxLayout* addScrollingBody(QBoxLayout* layout, const QMargins& margins, int spacing)
{
    const ScrollingBody body = makeScrollingBody(margins, spacing);
    layout->addWidget(body.area, 1);
    return body.column;
}

QVBoxLayout* addCardSlot(QVBoxLayout* column)
{
    auto* layout = columnLayout({0, 0, 0, 0}, kTabBodySpacing);
    column->addLayout(layout);
    return layout;
}

QVBoxLayout* fillWithScrollingBody(QWidget* tab)
{
    auto* outer = columnLayout(tab, {0, 0, 0, 0});
    return addScrollingBody(outer);
}

} // namespace tolvane
