#include "core/widgets/tool_page/tool_page_frame.h"

#include "core/widgets/adaptive_side_panel.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/gradient_icon_badge.h"
#include "core/widgets/theme_surface.h"
#include "core/widgets/themed_text.h"
#include "core/i18n/tr.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// The bar of the tool pages that name no look of their own, with the keys their automation uses.
ToolPageAppBarStyle sharedAppBarStyle()
{
    return {.key = QStringLiteral("tool_page_app_bar"),
            .backKey = QStringLiteral("tool_page_back"),
            .titleKey = QStringLiteral("tool_page_title"),
            .subtitleKey = QStringLiteral("tool_page_subtitle"),
            .backTooltip = tolvane::tr(QStringLiteral("tool_page.back"), QStringLiteral("Back"))};
}

}  // namespace

ToolPageFrame* ToolPageFrame::fill(QWidget* page, Params params)
{
    auto* frame = new ToolPageFrame(std::move(params));
    auto* column = columnLayout(page, {0, 0, 0, 0});
    column->addWidget(frame);
    return frame;
}

ToolPageFrame::ToolPageFrame(Params params, QWidget* parent) : QWidget(parent)
{
    fillWithThemeSurface(this);
    column_ = columnLayout(this, {0, 0, 0, 0}, 0);

    appBar_ = new ToolPageAppBar(params.appBar.value_or(sharedAppBarStyle()), {.title = params.title,
                                                                                 .subtitle = params.subtitle,
                                                                                 .glyph = params.glyph,
                                                                                 .onBack = std::move(params.onBack),
                                                                                 .titleTrailing = params.titleTrailing});
    column_->addWidget(appBar_);

    if (params.content) {
        // A page without settings (a stand-in) shows its content alone.
        setBody(params.settingsPanel ? workBeside(params.content, params.settingsPanel, params.panes) : params.content);
    }
    setBottomBar(params.bottomBar);
}

void ToolPageFrame::setActions(QWidget* actions)
{
    appBar_->setActions(actions);
}

void ToolPageFrame::setBody(QWidget* body)
{
    retireFromLayout(column_, body_);
    body_ = body;
    if (body) {
        column_->insertWidget(1, body, 1);
    }
}

void ToolPageFrame::setBottomBar(QWidget* bar)
{
    retireFromLayout(column_, bottomBar_);
    bottomBar_ = bar;
    if (bar) {
        column_->addWidget(bar);
    }
}

AdaptiveSidePanelLayout* ToolPageFrame::workBeside(QWidget* content, QWidget* panel, Panes panes)
{
    AdaptiveSidePanelLayout::Settings settings;
    settings.primary = content;
    settings.sidePanel = panel;
    settings.primaryFlex = panes.contentFlex;
    settings.stackedSidePanelMaxHeight = panes.stackedMax;
    return new AdaptiveSidePanelLayout(settings);
}

}  // namespace tolvane
