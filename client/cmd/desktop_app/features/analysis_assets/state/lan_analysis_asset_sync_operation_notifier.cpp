#include "features/analysis_assets/state/lan_analysis_asset_sync_operation_notifier.h"

#include <QPointer>

namespace tolvane {

void LanAnalysisAssetSyncOperationNotifier::setPolicy(AnalysisAssetSyncPolicy policy)
{
    AnalysisAssetSyncOperationState next = state();
    next.policy = policy;
    setState(next);
}

QCoro::Task<AnalysisAssetPullResult> LanAnalysisAssetSyncOperationNotifier::pull(LanAnalysisAssetSyncDiffQuery query,
    AnalysisAssetManifestView manifest)
{
    QPointer<LanAnalysisAssetSyncOperationNotifier> self(this);
    AnalysisAssetSyncOperationState loading = state();
    loading.isLoading = true;
    setState(loading);
    const auto hooks = hooks_;
    std::exception_ptr failure;
    AnalysisAssetPullResult result;
    try {
        result = co_await hooks.pull(manifest, query.peerId, state().policy);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        AnalysisAssetSyncOperationState done = state();
        done.isLoading = false;
        setState(done);
        if (!failure && result.applied) {
            if (hooks.refreshDiff)
                hooks.refreshDiff(query);
            if (hooks.refreshSpaceDictionaries)
                hooks.refreshSpaceDictionaries(query.spaceId);
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return result;
}

} // namespace tolvane
