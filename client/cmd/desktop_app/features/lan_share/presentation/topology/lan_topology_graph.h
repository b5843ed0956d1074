#pragma once

// The topology canvas: this node in the middle, every peer on an ellipse around it, joined by
// marching ants (online) or a dotted line (offline), drawn with QPainter in a pan-and-zoom view.
// The view is fitted to the viewport whenever its size changes; zooming and panning last until
// then. A click on an online peer and a right click on any peer are reported.
//
//   auto* graph = new LanTopologyGraph;
//   graph->setPeers(peers, localLabel);
//   connect(graph, &LanTopologyGraph::peerTapped, ...);

#include "features/lan_share/domain/lan_peer_info.h"
#include "features/lan_share/presentation/topology/topology_geometry.h"

#include <QTransform>
#include <QVariantAnimation>
#include <QWidget>

#include <optional>

namespace tolvane {

class LanTopologyGraph : public QWidget {
    Q_OBJECT
public:
    explicit LanTopologyGraph(QWidget* parent = nullptr);

    void setPeers(const QList<LanPeerInfo>& peers, const QString& localLabel);
    const QTransform& viewTransform() const { return transform_; }
    void setViewTransform(const QTransform& transform);
    void zoomIn();
    void zoomOut();
    void resetZoom();
    double antPhase() const { return ants_.currentValue().toDouble(); }
    bool antsRunning() const { return ants_.state() == QAbstractAnimation::Running; }
    // The peer under a point of this widget, none over empty canvas.
    std::optional<int> peerAt(const QPointF& point) const;
    // Where a peer's node centre is drawn, in this widget's coordinates.
    QPointF peerCentre(int index) const;
    const TopologyLayout& layout() const { return layout_; }

signals:
    void peerTapped(const LanPeerInfo& peer);
    void peerContextMenuRequested(const LanPeerInfo& peer, QPoint globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void relayout();
    void paintEdges(QPainter& painter) const;
    void paintSelf(QPainter& painter) const;
    void paintPeer(QPainter& painter, int index) const;

    QList<LanPeerInfo> peers_;
    QString localLabel_;
    TopologyLayout layout_;
    QSizeF canvas_;
    QTransform transform_;
    std::optional<QSize> fittedViewport_;
    QVariantAnimation ants_;
    std::optional<QPointF> dragFrom_;
    bool dragged_ = false;
};

} // namespace tolvane
