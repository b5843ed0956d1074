#pragma once

// "LAN 拓扑图": this node and its peers as a graph, with the online count in the app bar and zoom
// buttons over the canvas. While the first peer list loads a skeleton shimmers; a failed load
// without peers shows the public error; stale peers stay drawn after a failed reload.
//
//   auto* page = new LanTopologyPage(scope);
//   connect(page, &LanTopologyPage::peerTapped, ...);   // an online peer was clicked

#include "features/lan_share/domain/lan_peer_info.h"

#include "core/state/subscription.h"

#include <QWidget>

class QLabel;
class QStackedLayout;
class QToolButton;

namespace tolvane {

class LanTopologyGraph;
class ProviderContainer;

class LanTopologyPage : public QWidget {
    Q_OBJECT
public:
    enum class Face { skeleton, error, graph };

    explicit LanTopologyPage(ProviderContainer& scope, QWidget* parent = nullptr);
    ~LanTopologyPage() override;

    Face face() const { return face_; }
    LanTopologyGraph* graph() const { return graph_; }
    QString onlineSummary() const;

signals:
    void peerTapped(const LanPeerInfo& peer);
    void peerContextMenuRequested(const LanPeerInfo& peer, QPoint globalPosition);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    void placeZoomControls();

    ProviderContainer& scope_;
    Face face_ = Face::skeleton;
    QLabel* summary_;
    QStackedLayout* faces_;
    QWidget* skeleton_;
    QWidget* errorView_;
    QLabel* errorText_;
    QWidget* graphHolder_;
    LanTopologyGraph* graph_;
    QWidget* zoomControls_;
    Subscription watchingPeers_;
    Subscription watchingConfig_;
    Subscription watchingNetwork_;
};

} // namespace tolvane
