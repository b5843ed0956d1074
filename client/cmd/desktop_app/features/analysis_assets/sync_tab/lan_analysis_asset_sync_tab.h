#pragma once

// The text-analysis page's asset-sync tab: pull-only copies of the current space's analysis
// assets from LAN peers. The eligible peers with their search and the LAN set-up prompt on the
// left (or above, when narrow), the selected peer's actions, progress and comparison beside them.
// The first eligible peer is selected when none (or one that left) is. The search and the scope
// start afresh once the tab has gone; the selected peer is kept. Its parts are built once: the LAN
// settings, the peers (a tile a peer, by its id), the peer chosen, the space and the analysis
// language set them in place, and a change of width moves them between the two arrangements.
//
//   auto* tab = new LanAnalysisAssetSyncTab(scope);

#include "features/lan_share/domain/lan_peer_info.h"
#include "features/lan_share/presentation/common/lan_setup_prompt.h"

#include "core/state/subscription.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QWidget>

#include <optional>
#include <vector>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace tolvane {

class AssetSyncDetailPanel;
class ProviderContainer;
class SyncHint;
class SyncPeerTile;

class LanAnalysisAssetSyncTab : public QWidget {
    Q_OBJECT
public:
    explicit LanAnalysisAssetSyncTab(ProviderContainer& scope, QWidget* parent = nullptr);
    ~LanAnalysisAssetSyncTab() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildPeerBox();
    void buildArrangements();
    void refresh();
    void showPrompt(const LanSetupPrompt::Settings& settings);
    void showPeers();
    void arrange();
    QString spaceId() const;
    QString language() const;

    ProviderContainer& scope_;
    QWidget* loading_;
    SyncHint* configFailed_;
    QWidget* body_;
    QWidget* peerBox_;
    QLineEdit* search_;
    QVBoxLayout* promptHolder_;
    QWidget* prompt_ = nullptr;
    std::optional<LanSetupPrompt::Settings> promptShown_;
    QVBoxLayout* peerRows_;
    SyncHint* noPeers_;
    SyncHint* noMatch_;
    KeyedWidgets<LanPeerInfo, SyncPeerTile> tiles_;
    AssetSyncDetailPanel* detail_;
    // Side by side: the peers' scroll and the detail's; stacked: one scroll over both.
    QWidget* sideBySideBox_;
    QScrollArea* peersScroll_;
    QScrollArea* detailScroll_;
    QScrollArea* stackedScroll_;
    QVBoxLayout* stackedColumn_;
    std::optional<bool> sideBySide_;
    std::vector<Subscription> watches_;
};

} // namespace tolvane
