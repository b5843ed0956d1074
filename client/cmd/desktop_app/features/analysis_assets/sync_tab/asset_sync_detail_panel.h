#pragma once

// The right side of the asset-sync tab for one peer: its name and chips, the re-compare and pull
// actions, the scope and policy choices, the progress of a running sync and the comparison.

#include "features/lan_share/domain/lan_peer_info.h"

#include "core/state/subscription.h"

#include <QWidget>

#include <optional>

class QBoxLayout;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class AssetSyncDetailPanel : public QWidget {
    Q_OBJECT
public:
    explicit AssetSyncDetailPanel(ProviderContainer& scope, QWidget* parent = nullptr);

    // None: the "选择一个节点" hint.
    void show(std::optional<LanPeerInfo> peer, QString spaceId, QString language, int eligibleCount);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    // Below a panel width the actions go under the name and the two choices under each other.
    void fitToWidth();

    ProviderContainer& scope_;
    std::optional<LanPeerInfo> peer_;
    QString spaceId_;
    QString language_;
    int eligibleCount_ = 0;
    QVBoxLayout* column_;
    QBoxLayout* header_ = nullptr;
    QBoxLayout* selectors_ = nullptr;
    Subscription operationWatch_;
    Subscription scopeWatch_;
    Subscription diffWatch_;
};

} // namespace tolvane
