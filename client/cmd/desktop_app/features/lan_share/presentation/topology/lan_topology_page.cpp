/*
 * Shows one of three faces, skeleton, error or graph, chosen by render() from the state of the
 * peer list. Changes of the peers, the share config or the network status run render() again,
 * which reads the current states from the scope instead of taking a changed value. Clicks in the
 * graph leave as the page's own signals. The zoom buttons float over the graph outside its layout,
 * so placeZoomControls() has to position them after a resize and after a switch to the graph. The
 * constructor must build the widgets before the first render(), which uses them without null
 * checks.
 */
#include "features/lan_share/presentation/topology/lan_topology_page.h"

#include "features/lan_share/domain/lan_display_utils.h"
#include "features/lan_share/presentation/common/lan_app_bar.h"
#include "features/lan_share/presentation/common/lan_back_button.h"
#include "features/lan_share/presentation/topology/lan_topology_graph.h"
#include "features/lan_share/state/lan_share_providers.h"
#include "features/lan_share/state/network_settings_providers.h"

#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/feedback/shimmer.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/cards/tinted_box.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QToolButton>

#include <cmath>

namespace tolvane {

namespace {

// In pixels of page width: at 599 the zoom buttons stack vertically, at 600 they sit in a row.
constexpr int kCompactWidth = 600;

// Lines from the centre to five placeholder nodes, with boxes where the nodes and zoom buttons
// will be.
class TopologySkeleton : public QWidget {
public:
    TopologySkeleton() { setObjectName(QStringLiteral("lan_topology_skeleton")); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ThemeData& theme = themeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The minimum size keeps the clamps below valid: std::clamp needs its lower bound not
        // above the upper one, and w - 184 would fall under 16 for a width below 200. A smaller
        // widget just shows a clipped drawing.
        const double w = std::max(double(width()), 360.0);
        const double h = std::max(double(height()), 460.0);
        const QPointF centre(w / 2, h / 2);
        const QList<QPointF> points{{0.2 * w, 0.28 * h}, {0.78 * w, 0.26 * h}, {0.28 * w, 0.72 * h}, {0.72 * w, 0.7 * h},
            {0.5 * w, 0.18 * h}};
        // Falls back to the text colour when the theme sets no outline variant, since an invalid
        // colour would not give the intended line.
        const QColor line = theme.colorScheme.outlineVariant.isValid() ? theme.colorScheme.outlineVariant : theme.colorScheme.onSurface;
        painter.setPen(QPen(line, 1.2));
        // The lines come before the shapes, so the circles and bars are painted over their ends.
        for (const QPointF& point : points)
            painter.drawLine(centre, point);
        painter.setPen(Qt::NoPen);
        const QColor box = theme.colorScheme.surfaceContainerHighest;
        painter.setBrush(box);
        // The centre block is treated as 176 wide, hence half of it, 88, to the left of the
        // centre, and w - 192 leaves 16 free at the right edge.
        const double left = std::clamp(centre.x() - 88, 16.0, w - 192);
        const double top = centre.y() - 58;
        painter.drawEllipse(QRectF(left + 56, top, 64, 64));
        painter.drawRoundedRect(QRectF(left + 16, top + 72, 144, 16), 4, 4);
        painter.drawRoundedRect(QRectF(left + 36, top + 92, 104, 12), 4, 4);
        for (const QPointF& point : points) {
            // A peer block counts as 168 × 68 and is kept 16 away from the edges. At w = 360 the
            // point at 0.78 w is x = 280.8, so 196.8 is clamped to 176.
            const double x = std::clamp(point.x() - 84, 16.0, w - 184);
            const double y = std::clamp(point.y() - 34, 16.0, h - 84);
            painter.drawEllipse(QRectF(x, y + 10, 48, 48));
            painter.drawRoundedRect(QRectF(x + 56, y + 20, 96, 14), 4, 4);
            painter.drawRoundedRect(QRectF(x + 56, y + 38, 68, 10), 4, 4);
        }
        // Three 44 px squares with gaps of 4, laid from the right edge inwards: their left sides
        // are at w - 60, w - 108 and w - 156.
        for (int i = 0; i < 3; ++i)
            painter.drawRoundedRect(QRectF(w - 16 - 44 * (i + 1) - 4 * i, h - 16 - 44, 44, 44), 8, 8);
    }
};

} // namespace

// The scope is kept by reference and read on later renders, so it must outlive the page.
LanTopologyPage::LanTopologyPage(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("lan_topology_page"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    auto* bar = new LanAppBar(t("lan.topology.title", "LAN 拓扑图"));
    bar->setLeading(lanPagePopButton(this, QStringLiteral("lan_topology_back")));
    summary_ = themedLabel(QString(), sizeLook(13, QFont::Medium, onSurfaceVariant()), QStringLiteral("lan_topology_online_summary"));
    // One line of at most 120 px, so a long translation cannot take over the app bar.
    summary_->setWordWrap(false);
    summary_->setMaximumWidth(120);
    bar->addAction(summary_);
    column->addWidget(bar);

    auto* body = new QWidget;
    faces_ = new QStackedLayout(body);
    skeleton_ = new ShimmerLoading(new TopologySkeleton);
    faces_->addWidget(skeleton_);
    errorView_ = new QWidget;
    errorView_->setObjectName(QStringLiteral("lan_topology_error"));
    auto* errorColumn = columnLayout(errorView_, {24, 24, 24, 24});
    errorColumn->addStretch();
    errorColumn->addWidget(glyphLabel(QStringLiteral("route"), 40, onSurfaceVariant()), 0, Qt::AlignHCenter);
    errorColumn->addSpacing(12);
    QLabel* title = themedLabel(t("lan.topology.unavailable", "拓扑数据暂不可用"),
        styleLook(&TextTheme::titleMedium, onSurface()));
    title->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(title);
    errorColumn->addSpacing(4);
    errorText_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("lan_topology_error_text"));
    errorText_->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(errorText_);
    errorColumn->addStretch();
    faces_->addWidget(errorView_);

    graphHolder_ = new QWidget;
    auto* holderLayout = columnLayout(graphHolder_, {0, 0, 0, 0});
    graph_ = new LanTopologyGraph;
    holderLayout->addWidget(graph_);
    // Signal to signal: the page re-emits the graph's reports unchanged and leaves the reaction to
    // its owner.
    connect(graph_, &LanTopologyGraph::peerTapped, this, &LanTopologyPage::peerTapped);
    connect(graph_, &LanTopologyGraph::peerContextMenuRequested, this, &LanTopologyPage::peerContextMenuRequested);
    zoomControls_ = new TintedBox([](const ThemeData& t) {
        const QColor fill = t.colorScheme.surfaceContainerHigh.isValid() ? t.colorScheme.surfaceContainerHigh : t.colorScheme.surface;
        return TintedBox::Look{fill, {t.colorScheme.outlineVariant, 1}, 8};
    });
    // Only parented to the holder, not added to its layout, so the graph keeps the full area and
    // the box can lie on top of it.
    zoomControls_->setParent(graphHolder_);
    zoomControls_->setObjectName(QStringLiteral("lan_topology_zoom_controls"));
    auto addZoom = [this](const QString& glyph, const QString& tooltip, const QString& key, void (LanTopologyGraph::*action)()) {
        QToolButton* button = appIconButton(IconButtonVariant::standard, glyph, tooltip, key);
        // The graph is the receiver, so the zoom methods are called on it directly and the page
        // keeps no zoom state.
        connect(button, &QToolButton::clicked, graph_, action);
        return button;
    };
    QList<QToolButton*> buttons{
        addZoom(QStringLiteral("remove"), t("lan.topology.zoom_out", "缩小"), QStringLiteral("lan_topology_zoom_out"),
            &LanTopologyGraph::zoomOut),
        addZoom(QStringLiteral("center_focus_strong"), t("lan.topology.zoom_reset", "重置缩放"),
            QStringLiteral("lan_topology_zoom_reset"), &LanTopologyGraph::resetZoom),
        addZoom(QStringLiteral("add"), t("lan.topology.zoom_in", "放大"), QStringLiteral("lan_topology_zoom_in"),
            &LanTopologyGraph::zoomIn)};
    // Has to be a QBoxLayout, because placeZoomControls() casts the box's layout to that type to
    // turn its direction.
    auto* zoomLayout = new QBoxLayout(QBoxLayout::LeftToRight, zoomControls_);
    zoomLayout->setContentsMargins(4, 4, 4, 4);
    zoomLayout->setSpacing(2);
    for (QToolButton* button : buttons)
        zoomLayout->addWidget(button);
    faces_->addWidget(graphHolder_);
    graphHolder_->installEventFilter(this);
    column->addWidget(body, 1);

    auto rerender = [this] { render(); };
    watchingPeers_ = scope_.listen(lanPeersProvider, this, rerender);
    watchingConfig_ = scope_.listen(lanShareConfigProvider, this, rerender);
    watchingNetwork_ = scope_.listen(lanNetworkStatusProvider, this, rerender);
    // Fills the page from the states as they are now, without waiting for a first change.
    render();
}

LanTopologyPage::~LanTopologyPage() = default;

QString LanTopologyPage::onlineSummary() const
{
    return summary_->text();
}

// The buttons follow the graph's holder, which the stack sizes only after the page itself has
// been: placed on the page's own resize they would sit where the holder's old size puts them.
bool LanTopologyPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == graphHolder_ && event->type() == QEvent::Resize)
        placeZoomControls();
    // The resize is only observed; passing it on lets the holder handle it as usual.
    return QWidget::eventFilter(watched, event);
}

// The graph paints the local node's label it was given; a new language gives it again.
void LanTopologyPage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The same call also translates the online summary again, as it is set before a face is
    // chosen.
    if (event->type() == QEvent::LanguageChange)
        render();
}

void LanTopologyPage::placeZoomControls()
{
    auto* layout = static_cast<QBoxLayout*>(zoomControls_->layout());
    // The page's width decides the direction, not the holder's. The direction must be set before
    // adjustSize(), which takes the size from the layout.
    layout->setDirection(width() < kCompactWidth ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    zoomControls_->adjustSize();
    // Keeps 16 px to the right and bottom edges: in a 1000 × 700 holder, a 150 × 52 box goes to
    // (834, 632).
    zoomControls_->move(graphHolder_->width() - zoomControls_->width() - 16, graphHolder_->height() - zoomControls_->height() - 16);
    // The graph is a sibling filling the same holder and would otherwise be able to cover the
    // buttons.
    zoomControls_->raise();
}

void LanTopologyPage::render()
{
    const AsyncValue<QList<LanPeerInfo>>& state = scope_.read(lanPeersProvider).state();
    const QList<LanPeerInfo>* loaded = state.valueOrNull();
    // Without a value the list is empty, so the face checks below need only look at isEmpty()
    // together with the state.
    const QList<LanPeerInfo> peers = loaded ? *loaded : QList<LanPeerInfo>();
    int online = 0;
    for (const LanPeerInfo& peer : peers)
        online += peer.online ? 1 : 0;
    // Set before the early returns, so the count also follows the state on the skeleton and error
    // faces, where it reads 0 of 0.
    summary_->setText(t("lan.topology.online_summary", "{online}/{total} 在线",
        {{QStringLiteral("online"), QString::number(online)}, {QStringLiteral("total"), QString::number(peers.size())}}));
    // Both early exits require an empty list: peers still held during a reload or after a failure
    // go on to the graph. An empty list that is neither loading nor failed gets there too, and
    // shows this node alone.
    if (peers.isEmpty() && state.isLoading()) {
        face_ = Face::skeleton;
        faces_->setCurrentWidget(skeleton_);
        return;
    }
    if (peers.isEmpty() && state.hasError()) {
        face_ = Face::error;
        errorText_->setText(publicErrorMessage(state.error()));
        faces_->setCurrentWidget(errorView_);
        return;
    }
    // Config and network only shape the local node's label. While either has no value, an empty
    // name or nullopt is passed, so the graph does not wait for them.
    const LanGlobalConfig* config = scope_.read(lanShareConfigProvider).state().valueOrNull();
    const NetworkStatusInfo* network = scope_.read(lanNetworkStatusProvider).state().valueOrNull();
    const QString label = formatLocalLanNodeLabel(config ? config->displayName : QString(),
        network ? std::optional<NetworkStatusInfo>(*network) : std::nullopt, t("lan.local_machine", "本机"));
    graph_->setPeers(peers, label);
    face_ = Face::graph;
    faces_->setCurrentWidget(graphHolder_);
    // Needed even when the switch brings no resize event, for the event filter reacts to nothing
    // else.
    placeZoomControls();
}

} // namespace tolvane
