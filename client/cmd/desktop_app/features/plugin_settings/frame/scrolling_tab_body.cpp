#include "features/plugin_settings/frame/scrolling_tab_body.h"

#include "core/widgets/theme_surface.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

ScrollingBody makeScrollingBody(const QMargins& margins, int spacing)
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    fillWithThemeSurface(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(margins);
    column->setSpacing(spacing);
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
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kTabBodySpacing);
    column->addLayout(layout);
    return layout;
}

QVBoxLayout* fillWithScrollingBody(QWidget* tab)
{
    auto* outer = new QVBoxLayout(tab);
    outer->setContentsMargins(0, 0, 0, 0);
    return addScrollingBody(outer);
}

} // namespace tolvane
