#include "core/widgets/tool_page/tool_page_frame.h"

#include "core/widgets/adaptive_side_panel.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/gradient_icon_badge.h"
#include "core/widgets/theme_surface.h"
#include "core/widgets/themed_text.h"
#include "core/widgets/tool_page/tool_page_back_button.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// The content beside its panel on the app's side-panel rules (300..380 wide at 0.3 of the width),
// or the panel below it at most `stackedMax` high.
AdaptiveSidePanelLayout* twoPanes(QWidget* content, QWidget* panel, int contentFlex, double stackedMax)
{
    AdaptiveSidePanelLayout::Settings settings;
    settings.primary = content;
    settings.sidePanel = panel;
    settings.primaryFlex = contentFlex;
    settings.stackedSidePanelMaxHeight = stackedMax;
    return new AdaptiveSidePanelLayout(settings);
}

// The frame's own body for a page that gives content and settings: the work at flex 3.
QWidget* workBesideSettings(QWidget* content, QWidget* settingsPanel)
{
    if (!settingsPanel) {
        // A page without settings (a stand-in) shows its content alone.
        return content;
    }
    return twoPanes(content, settingsPanel, 3, ToolPageFrame::kStackedPanelMaxHeight);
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

    auto* bar = new QWidget;
    // The keys keep the names the pages' automation and tests have always used.
    bar->setObjectName(QStringLiteral("image_tool_app_bar"));
    bar_ = rowLayout(bar, {8, 8, 8, 8}, 12);
    back_ = toolPageBackButton(QStringLiteral("Back"), params.onBack, this);
    bar_->addWidget(back_);
    bar_->addWidget(iconBadge(params.glyph, 20, 8));
    auto* texts = columnLayout(0);
    auto* titleRow = rowLayout(8);
    titleRow->addWidget(themedElidedLabel(params.title, 1, styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 700),
                                          QStringLiteral("image_tool_title")));
    if (params.titleTrailing) {
        titleRow->addWidget(params.titleTrailing);
    }
    titleRow->addStretch();
    texts->addLayout(titleRow);
    if (params.subtitle) {
        texts->addWidget(themedElidedLabel(*params.subtitle, 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
                                           QStringLiteral("image_tool_subtitle")));
    }
    bar_->addLayout(texts, 1);
    // Actions the page sets go after this gap, at the bar's right edge.
    bar_->addSpacing(8);
    column_->addWidget(bar);

    if (params.content) {
        setBody(workBesideSettings(params.content, params.settingsPanel));
    }
    setBottomBar(params.bottomBar);
}

void ToolPageFrame::setActions(QWidget* actions)
{
    retireFromLayout(bar_, actions_);
    actions_ = actions;
    if (actions) {
        bar_->addWidget(actions);
    }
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

AdaptiveSidePanelLayout* ToolPageFrame::sidePanelBody(QWidget* content, QWidget* panel, double stackedMax)
{
    return twoPanes(content, panel, 2, stackedMax);
}

}  // namespace tolvane
