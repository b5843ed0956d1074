// The topology view: layout, edges, fit and zoom as tables, and the page against the fake node
// agent's sample peers.

#include "../lan_panel_fixture.h"

#include "features/lan_share/presentation/common/lan_page_stack.h"
#include "features/lan_share/presentation/compute/compute_status_panel.h"
#include "features/lan_share/presentation/p2p/p2p_status_panel.h"
#include "features/lan_share/presentation/peers/lan_peers_layout.h"
#include "features/lan_share/presentation/peers/lan_peers_page.h"
#include "features/lan_share/presentation/policies/space_policy_controls.h"
#include "features/lan_share/presentation/topology/lan_topology_graph.h"
#include "features/lan_share/presentation/topology/lan_topology_page.h"
#include "features/lan_share/presentation/topology/topology_geometry.h"

#include "core/widgets/text/elided_label.h"
#include "core/widgets/cards/tinted_box.h"

#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace tolvane {
namespace {

using test::pumpUntil;

void shoot(QWidget* view, const QString& name)
{
    const QString folder = qEnvironmentVariable("TOLVANE_LAN_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    test::pumpPanelEvents();
    view->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

LanPeerInfo peer(const QString& id, bool online)
{
    LanPeerInfo p;
    p.peerId = id;
    p.displayName = id;
    p.online = online;
    return p;
}

double angleOf(const TopologyLayout& layout, int index)
{
    const QPointF d = layout.positions.at(index) - layout.centre;
    return std::atan2(d.y(), d.x()) * 180 / M_PI;
}

TEST(TopologyGeometry, PeersSitOnTheEllipseOnlineFirst)
{
    const QSizeF area(1152, 712);
    TopologyLayout none = computeTopologyLayout(area, {});
    EXPECT_TRUE(none.positions.isEmpty());
    EXPECT_DOUBLE_EQ(none.scale, 1.0);

    TopologyLayout one = computeTopologyLayout(area, {peer("a", true)});
    EXPECT_NEAR(angleOf(one, 0), -90, 1e-9);
    EXPECT_NEAR(one.positions.at(0).y(), 356 - 170, 1e-9);

    TopologyLayout two = computeTopologyLayout(area, {peer("a", false), peer("b", true)});
    EXPECT_NEAR(angleOf(two, 1), -90, 1e-9);   // the online peer on top
    EXPECT_NEAR(angleOf(two, 0), 90, 1e-9);

    // Where both radii are 170 the ellipse is a circle and the angles show plainly.
    TopologyLayout three = computeTopologyLayout(QSizeF(464, 700), {peer("a", true), peer("b", true), peer("c", true)});
    EXPECT_NEAR(angleOf(three, 0), -90, 1e-6);
    EXPECT_NEAR(angleOf(three, 1), 30, 1e-6);
    EXPECT_NEAR(angleOf(three, 2), 150, 1e-6);

    // So small that both radii are 0: every peer on the centre and no edge.
    TopologyLayout tiny = computeTopologyLayout(QSizeF(60, 60), {peer("a", true), peer("b", false)});
    EXPECT_DOUBLE_EQ(tiny.scale, 0.72);
    EXPECT_EQ(tiny.positions.at(0), tiny.centre);
    EXPECT_FALSE(topologyEdge(tiny, 0));
    EXPECT_TRUE(topologyEdge(one, 0));
    EXPECT_NEAR(topologyEdge(one, 0)->length, 170 - 0.6 * 56 - 0.6 * 50, 1e-9);
}

TEST(TopologyGeometry, MarchingAntsMoveFourteenPerCycle)
{
    const auto start = marchingAntDashes(30, 0);
    ASSERT_EQ(start.size(), 3);
    EXPECT_EQ(start.at(0), std::make_pair(0.0, 8.0));   // -14..-6 is cut away, 0..8 stays
    EXPECT_EQ(start.at(2), std::make_pair(28.0, 30.0));
    const auto half = marchingAntDashes(30, 0.5);
    EXPECT_EQ(half.at(0), std::make_pair(0.0, 1.0));
    EXPECT_EQ(half.at(1), std::make_pair(7.0, 15.0));
}

TEST(TopologyGeometry, FitAndZoomKeepTheirBounds)
{
    const std::vector<std::tuple<QSizeF, double, QPointF>> fits{{QSizeF(600, 400), 0.5, QPointF(0, 10)},
        {QSizeF(900, 760), 0.75, QPointF(0, 95)}, {QSizeF(1400, 900), 1.0, QPointF(0, 0)}, {QSizeF(200, 200), 0.35, QPointF(-110, -33)}};
    for (const auto& [viewport, scale, translation] : fits) {
        const QTransform fit = fitTopologyCanvas(viewport);
        EXPECT_DOUBLE_EQ(transformScale(fit), scale) << viewport.width();
        EXPECT_NEAR(fit.dx(), translation.x(), 1e-9) << viewport.width();
        EXPECT_NEAR(fit.dy(), translation.y(), 1e-9) << viewport.width();
    }
    EXPECT_EQ(topologyCanvasSize(QSizeF(900, 760)), QSizeF(1200, 760));
    EXPECT_NEAR(transformScale(zoomTopology(QTransform::fromScale(2.9, 2.9), 0.2)), 3.0, 1e-9);
    EXPECT_NEAR(transformScale(zoomTopology(QTransform::fromScale(0.4, 0.4), -0.2)), 0.35, 1e-9);
    const QTransform moved = QTransform::fromScale(0.5, 0.5) * QTransform::fromTranslate(10, 20);
    const QTransform zoomed = zoomTopology(moved, 0.5);
    EXPECT_EQ(zoomed.map(QPointF(0, 0)), QPointF(10, 20));   // about the canvas origin
    EXPECT_NEAR(zoomed.map(QPointF(10, 0)).x(), 20, 1e-9);
    EXPECT_EQ(zoomTopology(QTransform::fromScale(0, 0), 0.2), QTransform::fromScale(0, 0));
}

class TopologyAgainstAgentTest : public test::LanPanelFixture {};

TEST_F(TopologyAgainstAgentTest, ThePageDrawsThePeersAndReportsClicksOnOnlineNodesOnly)
{
    makeContainer();
    auto* page = new LanTopologyPage(*container);
    show(new LanPageStack(page), 900, 820);
    ASSERT_TRUE(pumpUntil([&] { return page->face() == LanTopologyPage::Face::graph && page->onlineSummary() == "2/3 在线"; }));
    LanTopologyGraph* graph = page->graph();
    ASSERT_TRUE(pumpUntil([&] { return graph->width() > 0 && std::abs(transformScale(graph->viewTransform()) - 1) > 1e-6; }));
    EXPECT_TRUE(graph->antsRunning());
    // A viewport narrower than 1200 shows the whole canvas shrunk.
    EXPECT_NEAR(transformScale(graph->viewTransform()), std::min(graph->width() / 1200.0, graph->height() / 760.0), 1e-6);

    QSignalSpy taps(page, &LanTopologyPage::peerTapped);
    QSignalSpy menus(page, &LanTopologyPage::peerContextMenuRequested);
    const auto peers = container->read(lanPeersProvider).peers();
    for (int i = 0; i < peers.size(); ++i) {
        const QPoint at = graph->peerCentre(i).toPoint();
        ASSERT_EQ(graph->peerAt(at), i);
        QTest::mouseClick(graph, Qt::LeftButton, {}, at);
        QTest::mouseClick(graph, Qt::RightButton, {}, at);
    }
    int online = 0;
    for (const LanPeerInfo& p : peers)
        online += p.online ? 1 : 0;
    EXPECT_EQ(taps.size(), online);
    EXPECT_EQ(menus.size(), peers.size());
    EXPECT_FALSE(graph->peerAt(graph->viewTransform().map(graph->layout().centre + QPointF(24, 24))));

    graph->zoomIn();
    const double zoomed = transformScale(graph->viewTransform());
    graph->resetZoom();
    EXPECT_DOUBLE_EQ(transformScale(graph->viewTransform()), 1.0);
    EXPECT_GT(zoomed, 0.35);
    graph->setViewTransform(fitTopologyCanvas(QSizeF(graph->size())));
    shoot(page, QStringLiteral("topology"));
}

// From the first showing the zoom buttons sit 16 from the graph's bottom right corner, side by
// side, and stacked once the page is narrower than 600; no resize of the window is needed first.
// The page opens as from the peer list, with everything it draws known: it draws the graph at
// once, before the page and its graph have their sizes, and nothing draws it again; only the
// layouts run before the buttons are looked at.
TEST_F(TopologyAgainstAgentTest, TheZoomButtonsSitInTheGraphsCornerFromTheFirstShowing)
{
    makeContainer();
    auto* stack = show(new LanPageStack(new QWidget), 1100, 900);
    ASSERT_TRUE(pumpUntil([&] {
        return !container->read(lanPeersProvider).peers().isEmpty() &&
               container->read(lanShareConfigProvider).state().valueOrNull() &&
               container->read(lanNetworkStatusProvider).state().valueOrNull();
    }));
    const auto layOut = [] {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
    };
    auto* page = new LanTopologyPage(*container);
    ASSERT_EQ(page->face(), LanTopologyPage::Face::graph);
    stack->push(page);
    layOut();
    auto* zoom = page->findChild<QWidget*>(QStringLiteral("lan_topology_zoom_controls"));
    ASSERT_NE(zoom, nullptr);
    const auto gaps = [&] {
        const QWidget* holder = zoom->parentWidget();
        return QPoint(holder->width() - zoom->geometry().right() - 1, holder->height() - zoom->geometry().bottom() - 1);
    };
    EXPECT_EQ(gaps(), QPoint(16, 16));
    EXPECT_GT(zoom->width(), zoom->height());

    // A new size that reaches the page while its own layout waits to be redone (as after a
    // restyle): the graph takes its size only after the page has taken its own.
    for (const QSize size : {QSize(1000, 760), QSize(520, 700)}) {
        page->layout()->invalidate();
        stack->window()->resize(size);
        layOut();
        EXPECT_EQ(gaps(), QPoint(16, 16)) << size.width();
    }
    EXPECT_GT(zoom->height(), zoom->width()) << "stacked below 600";
}

TEST_F(TopologyAgainstAgentTest, WithoutPeersTheLocalNodeStandsAlone)
{
    lan.nodes.watchPeers.push(test::StreamScript<brivanta::facade::lan_share::PeerEvent>()
                                  .message(test::peerEvent(brivanta::facade::lan_share::PEER_EVENT_SNAPSHOT, {}))
                                  .stayOpen());
    makeContainer();
    auto* page = show(new LanTopologyPage(*container), 900, 700);
    ASSERT_TRUE(pumpUntil([&] { return page->face() == LanTopologyPage::Face::graph; }));
    EXPECT_EQ(page->onlineSummary(), "0/0 在线");
    EXPECT_TRUE(page->graph()->layout().positions.isEmpty());
    EXPECT_FALSE(page->graph()->peerAt(QPointF(450, 350)));
}

TEST_F(TopologyAgainstAgentTest, ThePeersPageHoldsThePanelsAndOpensTheTopology)
{
    makeContainer();
    auto* page = new LanPeersPage(*container);
    auto* stack = show(new LanPageStack(page), 1100, 900);
    ASSERT_TRUE(pumpUntil([&] { return page->p2pPanel()->isShowingContent(); }));
    EXPECT_TRUE(page->p2pPanel()->isVisibleTo(page));
    EXPECT_TRUE(page->capabilityPanel()->isVisibleTo(page));
    EXPECT_FALSE(page->computePanel()->isVisibleTo(page));
    page->selectPeerView(LanPeerView::compute);
    EXPECT_TRUE(page->computePanel()->isVisibleTo(page));
    EXPECT_FALSE(page->p2pPanel()->isVisibleTo(page));
    ASSERT_TRUE(pumpUntil([&] { return page->computePanel()->face() == ComputeStatusPanel::Face::content; }));

    page->findChild<QToolButton*>(QStringLiteral("lan_topology_open_page"))->click();
    LanTopologyPage* topology = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        topology = stack->findChild<LanTopologyPage*>();
        return topology && topology->face() == LanTopologyPage::Face::graph;
    }));
    EXPECT_EQ(topology->onlineSummary(), "2/3 在线");
}

TEST_F(TopologyAgainstAgentTest, ThePeerListNeverCoversTheHeaderPanels)
{
    makeContainer();
    auto* page = new LanPeersPage(*container);
    auto* stack = show(new LanPageStack(page), 1184, 745);
    ASSERT_TRUE(pumpUntil([&] { return page->p2pPanel()->isShowingContent(); }));
    // The page's room in a 1440×900 window and in lower ones.
    for (const QSize size : {QSize(1184, 745), QSize(1024, 695), QSize(1184, 600)}) {
        stack->resize(size);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QScrollArea* header = nullptr;
        QWidget* body = nullptr;
        for (auto* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (auto* scroll = qobject_cast<QScrollArea*>(child))
                header = scroll;
            else if (header && !body && child->isVisible())
                body = child;
        }
        ASSERT_NE(header, nullptr);
        ASSERT_NE(body, nullptr);
        EXPECT_LT(header->geometry().bottom(), body->geometry().top()) << size.width() << "x" << size.height();
    }
}

// The peer rows scroll, so the header is held only to its own cap: it shows its panels whole when
// they fit under it, rather than giving their room to rows the list could scroll to. When they do
// not, it ends between cards and lines, never through a card that would fit or a line of text.
TEST_F(TopologyAgainstAgentTest, TheHeaderTakesTheRoomItsPanelsNeedUpToItsCap)
{
    makeContainer();
    auto* page = new LanPeersPage(*container);
    auto* stack = show(new LanPageStack(page), 1184, 745);
    ASSERT_TRUE(pumpUntil([&] { return page->p2pPanel()->isShowingContent(); }));
    ASSERT_TRUE(pumpUntil([&] { return page->findChild<QWidget*>(QStringLiteral("lan_peer_directory")) != nullptr; }));
    // The page's room in a 1440×900 window, a lower one and a tall one.
    int partShown = 0;
    for (const QSize size : {QSize(1184, 745), QSize(1024, 695), QSize(1184, 1400)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        stack->resize(size);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        auto* header = page->findChild<QScrollArea*>(QStringLiteral("lan_peers_header"));
        ASSERT_NE(header, nullptr);
        QWidget* panels = header->widget();
        const int width = header->viewport()->width();
        const int wanted = panels->hasHeightForWidth() ? panels->heightForWidth(width) : panels->sizeHint().height();
        const double cap = lanPeerHeaderMaxHeight(page->height() - header->y());
        if (wanted <= cap) {
            EXPECT_EQ(header->height(), wanted);
            continue;
        }
        ++partShown;
        EXPECT_LE(header->height(), int(cap));
        EXPECT_GE(header->height(), 120);
        const int end = header->height();
        for (QWidget* part : panels->findChildren<QWidget*>()) {
            if (!part->isVisibleTo(panels))
                continue;
            const bool box = qobject_cast<TintedBox*>(part) != nullptr;
            const bool line = qobject_cast<QLabel*>(part) != nullptr || qobject_cast<ElidedLabel*>(part) != nullptr;
            if (!(line || (box && part->height() <= cap)))
                continue;
            const QRect area(part->mapTo(panels, QPoint(0, 0)), part->size());
            EXPECT_FALSE(area.top() < end && end <= area.bottom())
                << part->metaObject()->className() << " " << part->objectName().toStdString() << " at " << area.top()
                << ".." << area.bottom() << " is cut at " << end;
        }
    }
    EXPECT_GE(partShown, 1) << "the sample's panels overflow the cap at 1440x900";
}

} // namespace
} // namespace tolvane
