#pragma once

// The right side of the asset-sync tab for one peer: its name and chips, the re-compare and pull
// actions, the scope and policy choices, the progress of a running sync and the comparison. Its
// parts are built once: another peer, language or scope, a sync's progress and each comparison
// read set them in place.

#include "features/analysis_assets/domain/analysis_asset_sync_records.h"
#include "features/analysis_assets/domain/analysis_sync_event_view.h"
#include "features/lan_share/domain/lan_peer_info.h"

#include "core/state/subscription.h"

#include <QWidget>

#include <optional>
#include <utility>

class QBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;
class SyncAssetSection;
class SyncHint;
class SyncMetaChip;
class SyncSegmentedChoice;

class AssetSyncDetailPanel : public QWidget {
    Q_OBJECT
public:
    explicit AssetSyncDetailPanel(ProviderContainer& scope, QWidget* parent = nullptr);

    // None: the "选择一个节点" hint.
    void show(std::optional<LanPeerInfo> peer, QString spaceId, QString language, int eligibleCount);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildHeader(QVBoxLayout* column);
    void buildComparison(QVBoxLayout* column);
    void refresh();
    void showProgress(bool busy, const std::optional<AnalysisSyncEventView>& lastEvent);
    void showComparison(bool busy, AnalysisAssetSyncPolicy policy);
    // Below a panel width the actions go under the name and the two choices under each other.
    void fitToWidth();

    ProviderContainer& scope_;
    std::optional<LanPeerInfo> peer_;
    QString spaceId_;
    QString language_;
    int eligibleCount_ = 0;
    // What the actions and the comparison are for: the peer, space, language and scope shown.
    LanAnalysisAssetSyncDiffQuery query_;
    SyncHint* pickPeer_;
    QWidget* content_;
    QBoxLayout* header_ = nullptr;
    QBoxLayout* selectors_ = nullptr;
    QLabel* name_;
    SyncMetaChip* spaceChip_;
    SyncMetaChip* languageChip_;
    SyncMetaChip* routeChip_;
    QToolButton* compare_;
    QPushButton* pullCurrent_;
    QPushButton* pullAll_;
    SyncSegmentedChoice* scopeChoice_;
    SyncSegmentedChoice* policyChoice_;
    QVBoxLayout* progressHolder_;
    QWidget* progress_ = nullptr;
    std::optional<std::pair<bool, std::optional<AnalysisSyncEventView>>> progressShown_;
    QWidget* diffLoading_;
    SyncHint* diffFailed_;
    SyncHint* clean_;
    SyncAssetSection* remoteOnly_;
    SyncAssetSection* modified_;
    SyncAssetSection* localOnly_;
    Subscription operationWatch_;
    Subscription scopeWatch_;
    Subscription diffWatch_;
    std::optional<LanAnalysisAssetSyncDiffQuery> watchedQuery_;
};

} // namespace tolvane
