#include "features/plugins/presentation/models/model_tab.h"

#include "features/plugins/presentation/models/model_lifecycle_card.h"

#include "core/theme/status_visual_theme.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_surface.h"

#include <QVBoxLayout>

namespace tolvane {

ModelTab::ModelTab(ProviderContainer& scope, const InstalledPlugin& plugin, QWidget* parent)
    : QWidget(parent),
      card_(new ModelLifecycleCard(scope, {plugin.info.pluginId, plugin.info.workerType, QStringLiteral("OCR"),
                                              QStringLiteral("document_scanner"),
                                              [](const ThemeData& theme) { return statusVisualOf(theme).info; }}))
{
    fillWithThemeSurface(this);
    auto* column = columnLayout(this, {0, 0, 0, 0});
    column->addWidget(card_);
}

} // namespace tolvane
