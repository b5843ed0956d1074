#pragma once

// The text-analysis page's asset-sync tab: pull-only copies of the current space's analysis
// assets from LAN peers. The eligible peers with their search and the LAN set-up prompt on the
// left (or above, when narrow), the selected peer's actions, progress and comparison beside them.
// The first eligible peer is selected when none (or one that left) is. The search and the scope
// start afresh once the tab has gone; the selected peer is kept.
//
//   auto* tab = new LanAnalysisAssetSyncTab(scope);

#include "core/state/subscription.h"

#include <QWidget>

#include <vector>

class QBoxLayout;
class QLineEdit;
class QVBoxLayout;

namespace tolvane {

class AssetSyncDetailPanel;
class ProviderContainer;

class LanAnalysisAssetSyncTab : public QWidget {
    Q_OBJECT
public:
    explicit LanAnalysisAssetSyncTab(ProviderContainer& scope, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void rebuildPeers();
    void arrange();
    QString spaceId() const;
    QString language() const;

    ProviderContainer& scope_;
    QVBoxLayout* outer_;
    QWidget* body_ = nullptr;
    QBoxLayout* bodyLayout_ = nullptr;
    QWidget* peerBox_ = nullptr;
    QVBoxLayout* peerRows_ = nullptr;
    QLineEdit* search_ = nullptr;
    AssetSyncDetailPanel* detail_ = nullptr;
    bool sideBySide_ = true;
    std::vector<Subscription> watches_;
};

} // namespace tolvane
