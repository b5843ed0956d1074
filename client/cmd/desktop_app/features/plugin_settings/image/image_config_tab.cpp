#include "features/plugin_settings/image/image_config_tab.h"

#include "features/plugin_settings/image/engine_config_card.h"
#include "features/plugin_settings/image/queue_config_card.h"

#include "core/widgets/theme_surface.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

ImageConfigTab::ImageConfigTab(ProviderContainer& scope, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("image_config_tab"));
    fillWithThemeSurface(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    fillWithThemeSurface(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    column->addWidget(new EngineConfigCard(scope));
    column->addWidget(new QueueConfigCard(scope));
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

} // namespace tolvane
