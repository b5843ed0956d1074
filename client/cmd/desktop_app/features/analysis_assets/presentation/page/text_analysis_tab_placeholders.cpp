// Stand-ins for the classifier and asset-sync tabs until those tabs are merged in.

#include "features/analysis_assets/presentation/page/text_analysis_tabs.h"

#include "core/i18n/tr.h"
#include "core/widgets/empty_state.h"

namespace tolvane {

QWidget* createClassifierTab(ProviderContainer&, std::optional<QString>, QWidget* parent)
{
    auto* state = new EmptyState(AppIcon::smartToy,
        tolvane::tr(QStringLiteral("text_analysis.classifier"), QStringLiteral("分类器")), std::nullopt, nullptr, parent);
    state->setObjectName(QStringLiteral("text_analysis_classifier_tab"));
    return state;
}

QWidget* createLanAnalysisAssetSyncTab(ProviderContainer&, QWidget* parent)
{
    auto* state = new EmptyState(AppIcon::cloudSync,
        tolvane::tr(QStringLiteral("text_analysis.sync"), QStringLiteral("资产同步")), std::nullopt, nullptr, parent);
    state->setObjectName(QStringLiteral("text_analysis_sync_tab"));
    return state;
}

} // namespace tolvane
