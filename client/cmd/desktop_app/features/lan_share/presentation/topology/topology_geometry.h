#pragma once

// The topology view's geometry: where the peers sit on the ellipse around this node, where an
// edge starts and ends, the canvas for a viewport and the transform that fits it, and zoom steps.
//
//   TopologyLayout layout = computeTopologyLayout(QSizeF(w, h), peers);   // online peers first
//   QTransform fit = fitTopologyCanvas(viewport);                         // shrink to fit, centred

#include "features/lan_share/domain/lan_peer_info.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QTransform>

#include <optional>

namespace tolvane {

struct TopologyLayout {
    QPointF centre;
    QList<QPointF> positions;  // one per input peer, in input order
    double scale = 1;
    double selfRadius = 56;
    double peerRadius = 50;
};

TopologyLayout computeTopologyLayout(const QSizeF& area, const QList<LanPeerInfo>& peers);

struct TopologyEdge {
    QPointF start;
    QPointF end;
    double length = 0;
};
// None when the peer sits (almost) on the centre or the trimmed edge is shorter than 1.
std::optional<TopologyEdge> topologyEdge(const TopologyLayout& layout, int index);

// The dash pieces (start, end distances along the edge) of the marching ants at a phase 0..1.
QList<std::pair<double, double>> marchingAntDashes(double length, double phase);

// The canvas is the viewport, at least 1200 × 760.
QSizeF topologyCanvasSize(const QSizeF& viewport);
// Maps the canvas into the viewport: shrunk (never below 0.35, never enlarged) and centred.
QTransform fitTopologyCanvas(const QSizeF& viewport);
// The largest axis scale of a transform.
double transformScale(const QTransform& transform);
// The transform zoomed by `step` about the canvas origin, the scale kept within 0.35..3.0.
QTransform zoomTopology(const QTransform& transform, double step);

// Online peers offering a product service are drawn in the success colour.
bool hasProductCapability(const LanPeerInfo& peer);

} // namespace tolvane
