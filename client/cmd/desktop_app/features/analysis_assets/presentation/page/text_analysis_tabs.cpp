#include "features/analysis_assets/presentation/page/text_analysis_tabs.h"

#include "features/analysis_assets/sync_tab/lan_analysis_asset_sync_tab.h"
#include "features/classifier_manager/presentation/pages/classifier_management_page.h"

namespace tolvane {

QWidget* createClassifierTab(ProviderContainer& scope, std::optional<QString> reviewId, QWidget* parent)
{
    return new ClassifierManagementPage(std::move(reviewId), scope, parent);
}

QWidget* createLanAnalysisAssetSyncTab(ProviderContainer& scope, QWidget* parent)
{
    return new LanAnalysisAssetSyncTab(scope, parent);
}

} // namespace tolvane
