/*
 * Pure calculations for the topology view, without state of their own. computeTopologyLayout()
 * places the nodes in canvas coordinates; topologyEdge() takes that layout and trims a line
 * between two nodes, whose length marchingAntDashes() cuts into dashes. Separately,
 * fitTopologyCanvas() builds the transform from canvas to viewport and zoomTopology() changes its
 * scale.
 */
#include "features/lan_share/presentation/topology/topology_geometry.h"

#include <QHash>
#include <QLineF>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {
constexpr double kMinScale = 0.35;
constexpr double kMaxScale = 3.0;
} // namespace

TopologyLayout computeTopologyLayout(const QSizeF& area, const QList<LanPeerInfo>& peers)
{
    TopologyLayout layout;
    const double w = area.width();
    const double h = area.height();
    layout.centre = QPointF(w / 2, h / 2);
    // The shorter side decides: 200 × 300 gives 200 / 240 = 0.83 and a peer radius of about 41.7.
    // From 240 up the nodes keep full size.
    layout.scale = std::clamp(std::min(w, h) / 240.0, 0.72, 1.0);
    layout.selfRadius = 56 * layout.scale;
    layout.peerRadius = 50 * layout.scale;
    if (peers.isEmpty())
        return layout;
    const double r = layout.peerRadius;
    // Leaves room for the node and a margin of 12, up to a fixed reach. A 1200 × 760 canvas gives
    // rx = 200 and ry = 170; a tiny area gives 0, putting the peers on the centre.
    const double rx = std::min(std::max(w / 2 - r - 12, 0.0), 200 * layout.scale);
    const double ry = std::min(std::max(h / 2 - r - 12, 0.0), 170 * layout.scale);
    QList<int> order;
    for (int i = 0; i < peers.size(); ++i)
        order.append(i);
    // Stable, so peers keep their input order within the online and the offline group.
    std::stable_sort(order.begin(), order.end(), [&peers](int a, int b) { return peers.at(a).online && !peers.at(b).online; });
    const int n = int(order.size());
    QHash<QString, QPointF> byId;
    for (int k = 0; k < n; ++k) {
        // Starts at the top and runs clockwise, as y grows downwards: four peers sit at top,
        // right, bottom and left.
        const double angle = k * 2 * M_PI / n - M_PI / 2;
        byId.insert(peers.at(order.at(k)).peerId,
            QPointF(layout.centre.x() + rx * std::cos(angle), layout.centre.y() + ry * std::sin(angle)));
    }
    // Back from sorted to input order, so an index into the peers also fits positions. Peers
    // sharing an id share the last place stored for it.
    for (const LanPeerInfo& peer : peers)
        layout.positions.append(byId.value(peer.peerId));
    return layout;
}

std::optional<TopologyEdge> topologyEdge(const TopologyLayout& layout, int index)
{
    const QPointF point = layout.positions.at(index);
    const QPointF d = point - layout.centre;
    const double length = std::hypot(d.x(), d.y());
    // Also keeps the division below from running on a zero length.
    if (length < 1)
        return std::nullopt;
    const QPointF u = d / length;
    // The ends lie at 0.6 of each radius, inside the nodes. With radii 56 and 50 and a distance of
    // 200, the edge runs from 33.6 to 170.
    TopologyEdge edge{layout.centre + u * 0.6 * layout.selfRadius, point - u * 0.6 * layout.peerRadius, 0};
    edge.length = QLineF(edge.start, edge.end).length();
    if (edge.length < 1)
        return std::nullopt;
    return edge;
}

QList<std::pair<double, double>> marchingAntDashes(double length, double phase)
{
    QList<std::pair<double, double>> dashes;
    // Dashes of 8 with gaps of 6. Over one phase the pattern moves by exactly 14, so phase 1 looks
    // like phase 0 and the loop has no jump. At phase 0.5 and length 20 the pieces are 0..1 and
    // 7..15.
    for (double s = -(1 - phase) * 14; s < length; s += 14) {
        const double from = std::clamp(s, 0.0, length);
        const double to = std::clamp(s + 8, 0.0, length);
        if (from < to)
            dashes.append({from, to});
    }
    return dashes;
}

QSizeF topologyCanvasSize(const QSizeF& viewport)
{
    return QSizeF(std::max(viewport.width(), 1200.0), std::max(viewport.height(), 760.0));
}

QTransform fitTopologyCanvas(const QSizeF& viewport)
{
    const QSizeF canvas = topologyCanvasSize(viewport);
    // A 600 × 760 viewport gives 0.5. At 300 × 300 the floor of 0.35 wins, and the canvas
    // overhangs equally on both sides.
    const double s = std::clamp(std::min(viewport.width() / canvas.width(), viewport.height() / canvas.height()), kMinScale, 1.0);
    QTransform transform;
    // Translating before scaling keeps the offset in viewport pixels, because QTransform applies
    // the later call to a point first.
    transform.translate((viewport.width() - canvas.width() * s) / 2, (viewport.height() - canvas.height() * s) / 2);
    transform.scale(s, s);
    return transform;
}

double transformScale(const QTransform& transform)
{
    const double sx = std::hypot(transform.m11(), transform.m12());
    const double sy = std::hypot(transform.m21(), transform.m22());
    return std::max(sx, sy);
}

QTransform zoomTopology(const QTransform& transform, double step)
{
    const double current = transformScale(transform);
    if (current == 0)
        return transform;
    // The step is added, not multiplied: 2.9 with a step of 0.2 stops at 3.0.
    const double target = std::clamp(current + step, kMinScale, kMaxScale);
    // T'(p) = T((target / current) · p): a scaling about the canvas origin.
    return QTransform::fromScale(target / current, target / current) * transform;
}

bool hasProductCapability(const LanPeerInfo& peer)
{
    return peer.hasServiceCapability(LanServiceCapabilityType::fileSharing)
        || peer.hasServiceCapability(LanServiceCapabilityType::kbSearch)
        || peer.hasServiceCapability(LanServiceCapabilityType::analysisAssetSync);
}

} // namespace tolvane
