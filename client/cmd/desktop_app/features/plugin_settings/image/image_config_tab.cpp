/*
 * Stacks the engine and queue cards in a scrolling column and hands both the same provider
 * container.
 */
#include "features/plugin_settings/image/image_config_tab.h"

#include "features/plugin_settings/frame/scrolling_tab_body.h"
#include "features/plugin_settings/image/engine_config_card.h"
#include "features/plugin_settings/image/queue_config_card.h"

#include "core/widgets/theme/theme_surface.h"

#include <QVBoxLayout>

namespace tolvane {

ImageConfigTab::ImageConfigTab(ProviderContainer& scope, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("image_config_tab"));
    fillWithThemeSurface(this);
    QVBoxLayout* column = fillWithScrollingBody(this);
    column->addWidget(new EngineConfigCard(scope));
    column->addWidget(new QueueConfigCard(scope));
    // The stretch takes up spare height, so the cards stay at the top instead of spreading out.
    column->addStretch(1);
}

} // namespace tolvane
