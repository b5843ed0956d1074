#pragma once

// The asset-sync tab's operations: a pull-only sync from the selected peer or from every eligible
// peer, and the pull of one asset. It keeps the conflict policy in use, the running flag and the
// latest sync event for the progress panel. When an operation ends it reloads the comparison it
// concerns and the space's dictionary, stopword and synonym lists, and tells the outcome as a
// feedback message; it never fails to its caller.
//
//   auto& operation = ref.read(lanAnalysisAssetSyncOperationProvider);
//   operation.setPolicy(AnalysisAssetSyncPolicy::overwrite);
//   operation.syncPeers(QStringLiteral("zh"), {peerId}, AnalysisAssetSyncScope::all, spaceId);
//   co_await operation.pull(query, manifest);

#include "features/analysis_assets/domain/analysis_asset_sync_records.h"
#include "features/analysis_assets/domain/analysis_sync_event_view.h"

#include "features/lan_share/data/lan_stream.h"

#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace tolvane {

struct AnalysisAssetSyncOperationState {
    bool isLoading = false;
    std::optional<AnalysisSyncEventView> lastEvent;
    AnalysisAssetSyncPolicy policy = AnalysisAssetSyncPolicy::mergeAppendOnly;

    friend bool operator==(const AnalysisAssetSyncOperationState&, const AnalysisAssetSyncOperationState&) = default;
};

struct AnalysisAssetSyncRequest {
    QString language;
    QStringList peerIds;
    AnalysisAssetSyncScope scope = AnalysisAssetSyncScope::all;
    QString spaceId;
    bool allEligible = false;
};

class LanAnalysisAssetSyncOperationNotifier final : public Notifier<AnalysisAssetSyncOperationState> {
public:
    struct Hooks {
        std::function<QCoro::Task<AnalysisAssetPullResult>(AnalysisAssetManifestView, QString peerId,
            AnalysisAssetSyncPolicy)>
            pull;
        // Opens the sync stream; may throw (no connection).
        std::function<LanStreamHandle(const AnalysisAssetSyncRequest&, AnalysisAssetSyncPolicy,
            LanStreamHandlers<AnalysisSyncEventView>)>
            sync;
        // The peer the tab has selected, empty for none.
        std::function<QString()> selectedPeer;
        std::function<void(const LanAnalysisAssetSyncDiffQuery&)> refreshDiff;
        // The space's dictionary, stopword and synonym lists of one language.
        std::function<void(const QString& language, const QString& spaceId)> refreshSpaceDictionaries;
        std::function<void(const QString& message)> success;
        std::function<void(const QString& message)> warning;
        std::function<void(const QString& message)> error;
    };

    explicit LanAnalysisAssetSyncOperationNotifier(Hooks hooks) : hooks_(std::move(hooks)) {}

    void setPolicy(AnalysisAssetSyncPolicy policy);
    // Runs until the stream ends; the outcome goes to the feedback hooks.
    void syncPeers(AnalysisAssetSyncRequest request);
    QCoro::Task<void> pull(LanAnalysisAssetSyncDiffQuery query, AnalysisAssetManifestView manifest);

private:
    void finishSync(const AnalysisAssetSyncRequest& request, AnalysisAssetSyncPolicy policy,
        std::exception_ptr failure);
    void invalidate(const LanAnalysisAssetSyncDiffQuery& query);
    void becomeIdle(AnalysisAssetSyncPolicy policy);

    Hooks hooks_;
    LanStreamHandle stream_;
    int errorEvents_ = 0;
};

} // namespace tolvane
