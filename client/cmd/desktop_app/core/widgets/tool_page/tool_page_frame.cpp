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

ToolPageFrame::ToolPageFrame(Params params, QWidget* parent) : QWidget(parent)
{
    fillWithThemeSurface(this);
    column_ = columnLayout(this, {0, 0, 0, 0}, 0);

    auto* bar = new QWidget;
    // The keys keep the names the pages' automation and tests have always used.
    bar->setObjectName(QStringLiteral("image_tool_app_bar"));
    auto* row = rowLayout(bar, {8, 8, 8, 8}, 12);
    back_ = toolPageBackButton(QStringLiteral("Back"), params.onBack, this);
    row->addWidget(back_);
    row->addWidget(iconBadge(params.glyph, 20, 8));
    auto* texts = columnLayout(0);
    texts->addWidget(themedElidedLabel(params.title, 1, styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 700),
                                       QStringLiteral("image_tool_title")));
    texts->addWidget(themedElidedLabel(params.subtitle, 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
                                       QStringLiteral("image_tool_subtitle")));
    row->addLayout(texts, 1);
    row->addSpacing(8);
    column_->addWidget(bar);

    if (!params.settingsPanel) {
        // A page without settings (a stand-in) shows its content alone.
        column_->addWidget(params.content, 1);
        setBottomBar(params.bottomBar);
        return;
    }
    AdaptiveSidePanelLayout::Settings settings;
    settings.primary = params.content;
    settings.sidePanel = params.settingsPanel;
    settings.primaryFlex = 3;
    settings.stackedSidePanelMaxHeight = kStackedPanelMaxHeight;
    body_ = new AdaptiveSidePanelLayout(settings);
    column_->addWidget(body_, 1);
    setBottomBar(params.bottomBar);
}

void ToolPageFrame::setBottomBar(QWidget* bar)
{
    retireFromLayout(column_, bottomBar_);
    bottomBar_ = bar;
    if (bar) {
        column_->addWidget(bar);
    }
}

}  // namespace tolvane
