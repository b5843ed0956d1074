#pragma once

// The asset-sync tab's operation: the conflict policy in use and whether a pull is under way. A
// pull that applied the asset refreshes the comparison it came from and tells the space's
// dictionary, stopword and synonym lists to reload.
//
//   auto& operation = ref.read(lanAnalysisAssetSyncOperationProvider);
//   operation.setPolicy(AnalysisAssetSyncPolicy::overwrite);
//   AnalysisAssetPullResult result = co_await operation.pull(query, manifest);

#include "features/analysis_assets/domain/analysis_asset_sync_records.h"

#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

struct AnalysisAssetSyncOperationState {
    bool isLoading = false;
    AnalysisAssetSyncPolicy policy = AnalysisAssetSyncPolicy::mergeAppendOnly;

    friend bool operator==(const AnalysisAssetSyncOperationState&, const AnalysisAssetSyncOperationState&) = default;
};

class LanAnalysisAssetSyncOperationNotifier final : public Notifier<AnalysisAssetSyncOperationState> {
public:
    struct Hooks {
        std::function<QCoro::Task<AnalysisAssetPullResult>(AnalysisAssetManifestView, QString peerId,
            AnalysisAssetSyncPolicy)>
            pull;
        std::function<void(const LanAnalysisAssetSyncDiffQuery&)> refreshDiff;
        // The space's dictionary, stopword and synonym lists; none until their screens exist.
        std::function<void(const QString& spaceId)> refreshSpaceDictionaries;
    };

    explicit LanAnalysisAssetSyncOperationNotifier(Hooks hooks) : hooks_(std::move(hooks)) {}

    void setPolicy(AnalysisAssetSyncPolicy policy);
    // Throws the pull's public failure; loading ends either way.
    QCoro::Task<AnalysisAssetPullResult> pull(LanAnalysisAssetSyncDiffQuery query, AnalysisAssetManifestView manifest);

private:
    Hooks hooks_;
};

} // namespace tolvane
