/*
 * Builds the whole panel once in the constructor and from then on only refills, shows and hides
 * its parts. A change in one of four watched providers runs render(), which picks the face and,
 * for the content face, hands over to renderContent(); typing in the search field enters at
 * renderContent() directly. That step works out the online and matching nodes, fills the header,
 * tiles and pool, and emits rendered(), on which the bound parts read face_, online_ and matching_
 * again. Those members therefore have to be set before the signal goes out. contentChanged()
 * follows, so that a holder can adapt to a new height.
 */
#include "features/lan_share/presentation/compute/compute_status_panel.h"

#include "features/lan_share/domain/lan_display_utils.h"
#include "features/lan_share/presentation/common/lan_looks.h"
#include "features/lan_share/presentation/common/pulsing_dot.h"
#include "features/lan_share/presentation/compute/compute_node_tile.h"
#include "features/lan_share/presentation/compute/compute_panel_format.h"
#include "features/lan_share/presentation/compute/model_pool_summary.h"
#include "features/lan_share/state/lan_share_providers.h"
#include "features/lan_share/state/network_settings_providers.h"

#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/width_form.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/layout/divider_line.h"
#include "core/widgets/layout/fitting_scroll_area.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/theme_context.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/input/search_lens.h"

#include <QEvent>

#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// The width where the form changes, handed to WidthForm, and the cap on the scrolling content, in
// pixels. Content taller than the cap scrolls inside the box instead of stretching the panel.
constexpr int kCompactWidth = 600;
constexpr int kMaxHeight = 260;

// Returns a row without a parent, so the caller has to add it to a layout, which then owns it
// through its widget. The two out pointers are optional: placeholder() takes them because its
// glyph and text change later, while the lines in nodes() keep theirs.
QWidget* noticeLine(const QString& glyph, const QString& text, const QString& key, QLabel** glyphShown = nullptr, QLabel** textShown = nullptr)
{
    auto* row = new QWidget;
    row->setObjectName(key);
    auto* line = rowLayout(row, {12, 8, 12, 8}, 8);
    QLabel* icon = glyphLabel(glyph, 16, lanMutedText());
    line->addWidget(icon);
    QLabel* label = themedLabel(text, sizeLook(12, QFont::Normal, lanMutedText()));
    line->addWidget(label, 1);
    if (glyphShown)
        *glyphShown = icon;
    if (textShown)
        *textShown = label;
    return row;
}

// Keeps the order of status.remoteNodes, which becomes the order of the tiles.
QList<ComputeNodeInfo> onlineRemoteNodes(const ComputeStatus& status)
{
    QList<ComputeNodeInfo> online;
    for (const ComputeNodeInfo& node : status.remoteNodes) {
        if (node.online)
            online.append(node);
    }
    return online;
}

} // namespace

// The scope is held by reference and read in later callbacks, so it has to outlive the panel. The
// widgets come first, the width form and the subscriptions after them, and render() last, because
// those callbacks use the member pointers without checking them for null.
ComputeStatusPanel::ComputeStatusPanel(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("lan_compute_panel"));
    auto* outer = columnLayout(this, {16, 8, 16, 8}, 0);

    outer->addWidget(placeholder());

    box_ = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surface, {t.colorScheme.outlineVariant, 1}, 12};
    });
    box_->setObjectName(QStringLiteral("lan_compute_content"));
    auto* boxColumn = columnLayout(box_, {1, 1, 1, 1});
    auto* inner = new QWidget;
    auto* column = columnLayout(inner, {0, 0, 0, 8}, 0);

    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("lan_compute_header"));
    headerColumn_ = columnLayout(header, {12, 8, 8, 8}, 6);
    // The colour function reads the provider itself instead of a captured status, so it follows
    // the current state whenever it is evaluated. Without a loaded status it falls back to
    // neutral.
    dot_ = new PulsingDot([this](const ThemeData& t) {
        const ComputeStatus* status = scope_.read(computeStatusProvider).state().valueOrNull();
        return status && status->enabled ? statusVisualOf(t).success : statusVisualOf(t).neutral;
    }, false);
    titleBlock_ = new QWidget;
    titleBlock_->setObjectName(QStringLiteral("lan_compute_title"));
    auto* titles = columnLayout(titleBlock_, {0, 0, 0, 0}, 0);
    titles->addWidget(themedElidedLabel(t("lan.compute_sharing", "算力共享"), 1,
        sizeLook(14, QFont::DemiBold, onSurface())));
    statusText_ = themedLabel(QString(), sizeLook(11, QFont::Normal, lanMutedText()), QStringLiteral("lan_compute_status_text"));
    titles->addWidget(statusText_);

    searchRow_ = new QWidget;
    auto* searchLine = rowLayout(searchRow_, {0, 0, 0, 0}, 6);
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("lan_compute_node_search"));
    const QString hint = t("lan.compute_search_hint", "搜索节点 / IP / 模型");
    search_->setPlaceholderText(hint);
    search_->setAccessibleName(hint);
    search_->setFixedHeight(34);
    applyInputLook(search_);
    addSearchLens(search_, 16);
    searchClear_ = appIconButton(IconButtonVariant::standard, QStringLiteral("clear"),
        t("common.clear", "清除"), QStringLiteral("lan_compute_node_search_clear"));
    searchClear_->hide();
    // query_ has to be set before renderContent(), which filters the nodes by it. Only the content
    // is worked out again, since a search cannot change the face.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        searchClear_->setVisible(!text.isEmpty());
        query_ = text;
        renderContent();
    });
    // Goes through the field, so that textChanged resets query_, hides this button and refilters
    // in the one place that does so.
    connect(searchClear_, &QToolButton::clicked, this, [this] { search_->clear(); });
    searchCount_ = themedLabel(QString(), sizeLook(11, QFont::Medium, lanMutedText()), QStringLiteral("lan_compute_node_count"));
    searchLine->addWidget(search_, 1);
    searchLine->addWidget(searchClear_);
    searchLine->addWidget(searchCount_);

    QToolButton* audit = appIconButton(IconButtonVariant::standard, QStringLiteral("receipt_long"),
        t("lan.compute_audit.open", "查看算力执行记录"), QStringLiteral("lan_compute_audit_open"));
    connect(audit, &QToolButton::clicked, this, &ComputeStatusPanel::auditRequested);
    syncIcon_ = glyphLabel(QStringLiteral("sync"), 18, lanMutedText(), QStringLiteral("lan_compute_syncing"));
    syncIcon_->setToolTip(t("lan.compute_syncing", "算力状态实时同步中"));

    // placeSearch() relies on this arrangement: this row is the first item of headerColumn_, and
    // the search row stands at index 2, behind the dot (0) and the title (1). Adding something in
    // front of the search means changing the index there too.
    auto* top = rowLayout(8);
    top->addWidget(dot_);
    top->addWidget(titleBlock_, 1);
    top->addWidget(searchRow_);
    top->addWidget(audit);
    top->addWidget(syncIcon_);
    headerColumn_->addLayout(top);
    column->addWidget(header);
    column->addWidget(dividerLine(Qt::Horizontal, [](const ThemeData& t) { return semanticColorsOf(t).divider; }));

    column->addWidget(nodes());
    poolCaption_ = themedLabel(t("lan.model_pool", "模型池"),
        sizeLook(11, QFont::DemiBold, lanMutedText()), QStringLiteral("lan_compute_pool_caption"));
    poolCaption_->setContentsMargins(12, 8, 12, 4);
    column->addWidget(poolCaption_);
    const LanComputeGrpcService* service = scope_.read(lanComputeServiceProvider);
    // The lambda keeps the bare service pointer, so the service has to live as long as the summary
    // can still ask. Domain, model and worker type together name the pool to explain.
    pool_ = new ModelPoolSummary([service](const ComputeModelPoolInfo& pool) {
        return service->explainComputeSchedule(pool.costDomain, pool.modelId, pool.workerType);
    });
    // The summary gets a holder of its own for the side margins. renderContent() hides this
    // holder, through pool_->parentWidget(), so an empty pool leaves no margins behind.
    auto* poolHolder = new QWidget;
    auto* poolColumn = columnLayout(poolHolder, {12, 0, 12, 0});
    poolColumn->addWidget(pool_);
    column->addWidget(poolHolder);
    column->addStretch();
    scroll_ = new FittingScrollArea(inner);
    scroll_->setMaximumHeight(kMaxHeight);
    // The scroll area fills what it is given; the box's own colour shows through.
    inner->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    boxColumn->addWidget(scroll_);
    // With the Maximum policy the box grows no taller than its size hint; the stretch below it
    // takes the height left over, which keeps a short list at the top.
    box_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    outer->addWidget(box_);
    outer->addStretch();

    // Form 0 is the one below the single threshold, so it stands for compact.
    auto* form = new WidthForm(this, {kCompactWidth});
    form->follow(this, [this](int taken) { takeForm(taken == 0); });
    // The providers share one handler that works everything out again: peers, config and network
    // feed only labels and the search, but those are spread over header and tiles.
    auto rerender = [this] { render(); };
    watchingStatus_ = scope_.listen(computeStatusProvider, this, rerender);
    watchingPeers_ = scope_.listen(lanPeersProvider, this, rerender);
    watchingConfig_ = scope_.listen(lanShareConfigProvider, this, rerender);
    watchingNetwork_ = scope_.listen(lanNetworkStatusProvider, this, rerender);
    // Fills the panel from what the providers hold already, without waiting for a first change.
    render();
}

// Defaulted here, where ComputeNodeTile is a complete type; the header only declares it.
ComputeStatusPanel::~ComputeStatusPanel() = default;

void ComputeStatusPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // In the wide form the field's width is a share of the panel's, so it has to be set again on a
    // resize that leaves the form as it is.
    placeSearch();
}

void ComputeStatusPanel::takeForm(bool compact)
{
    // Stored first, because placeSearch() reads it and tiles made later start from it.
    // findChildren() searches recursively, so it reaches the local tile as well as the remote
    // ones, hidden or not.
    compact_ = compact;
    placeSearch();
    for (ComputeNodeTile* tile : findChildren<ComputeNodeTile*>())
        tile->setCompact(compact);
}

// Can be called again at no cost: the row moves only if it still sits in the other layout, and
// otherwise just its width is set. removeWidget() takes the row out of the layout without deleting
// it or changing its parent, so text and cursor survive the move.
void ComputeStatusPanel::placeSearch()
{
    // The cast holds because the constructor adds the top row to headerColumn_ before anything
    // else.
    auto* top = static_cast<QHBoxLayout*>(headerColumn_->itemAt(0)->layout());
    if (compact_) {
        if (top->indexOf(searchRow_) >= 0) {
            top->removeWidget(searchRow_);
            headerColumn_->addWidget(searchRow_);
        }
        // Undoes setFixedWidth() from the wide form, which pins both minimum and maximum;
        // otherwise the field would stay that narrow on a line of its own.
        search_->setMinimumWidth(0);
        search_->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        if (headerColumn_->indexOf(searchRow_) >= 0) {
            headerColumn_->removeWidget(searchRow_);
            top->insertWidget(2, searchRow_);
        }
        // 36 percent of the panel, held between 180 and 260: a width of 600 gives 216, while 800
        // would give 288 and is cut to 260.
        search_->setFixedWidth(int(std::clamp(0.36 * width(), 180.0, 260.0)));
    }
}

// Readings such as "Off" read alike under several keys in one language and apart in another; a
// new language works every text of the panel out again instead of rewording them one by one.
void ComputeStatusPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        render();
}

// The spinner while the status loads, and the notice of a broken stream or of sharing off.
QWidget* ComputeStatusPanel::placeholder()
{
    // The parts bound to this read their conditions again on rendered(), so render() has to store
    // face_ before that signal is emitted.
    const Follow shown(this, &ComputeStatusPanel::rendered);
    placeholder_ = new QWidget;
    auto* column = columnLayout(placeholder_, {0, 0, 0, 0});
    bindShown(placeholder_, shown, [this] { return face_ != Face::content; });
    auto* spinner = new TintedBox([](const ThemeData& t) { return TintedBox::Look{t.colorScheme.surfaceContainerLow, {}, 12}; });
    spinner->setObjectName(QStringLiteral("lan_compute_shimmer"));
    spinner->setFixedHeight(72);
    auto* centre = new QHBoxLayout(spinner);
    centre->addWidget(new CircularProgress(20, 2, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignCenter);
    bindShown(spinner, shown, [this] { return face_ == Face::shimmer; });
    column->addWidget(spinner);
    // One notice serves two faces, offline and disabled; this condition picks its colour, name,
    // glyph and text. The row starts with placeholder values that the bindings below replace.
    const auto offline = [this] { return face_ == Face::offline; };
    auto* notice = new TintedBox([offline](const ThemeData& t) {
        return TintedBox::Look{offline() ? t.colorScheme.surface : scaledAlpha(t.colorScheme.primary, 0.04), {t.colorScheme.outlineVariant, 1}, 12};
    });
    // The look function reads the condition while painting, so the box needs update() to show the
    // other colour. The object name changes along with it, so a lookup by name finds the notice
    // only under the face it currently stands for.
    bindValue(notice, shown, offline, [](TintedBox* box, bool broken) {
        box->setObjectName(broken ? QStringLiteral("lan_compute_offline") : QStringLiteral("lan_compute_disabled"));
        box->update();
    });
    bindShown(notice, shown, [this] { return face_ == Face::offline || face_ == Face::disabled; });
    auto* line = columnLayout(notice, {0, 4, 0, 4});
    QLabel* glyph = nullptr;
    QLabel* text = nullptr;
    QWidget* said = noticeLine(QStringLiteral("memory"), QString(), QStringLiteral("lan_compute_notice"), &glyph, &text);
    bindValue(glyph, shown, offline, [](QLabel* label, bool broken) {
        setLabelGlyph(label, broken ? QStringLiteral("cloud_off") : QStringLiteral("memory"), lanMutedText());
    });
    bindText(text, shown, [offline] {
        return offline() ? t("lan.compute_unavailable", "算力服务暂不可用") : t("lan.compute_not_enabled", "算力共享未开启");
    });
    line->addWidget(said);
    column->addWidget(notice);
    return placeholder_;
}

// This node, then the online remote nodes the search lets through, or the line that says there are none.
QWidget* ComputeStatusPanel::nodes()
{
    const Follow shown(this, &ComputeStatusPanel::rendered);
    // Asks the provider on each call instead of keeping the pointer, as the state behind it can be
    // replaced between two renders. The result is null while there is no value, hence the checks
    // where it is used.
    const auto status = [this] { return scope_.read(computeStatusProvider).state().valueOrNull(); };
    auto* box = new QWidget;
    nodes_ = columnLayout(box, {0, 4, 0, 0}, 0);
    // Starts with an empty node and stays hidden until a status brings a local one;
    // renderContent() then fills it. It holds index 0 of nodes_, which is why the remote tiles are
    // placed from 1 on.
    localTile_ = new ComputeNodeTile(ComputeNodeInfo{}, true, QString(), compact_);
    bindShown(localTile_, shown, [status] { return status() && status()->localNode; });
    nodes_->addWidget(localTile_);
    // Keyed by node id, so a node keeps its tile when its load or its position changes. The update
    // part is empty because renderContent() sets node and label itself: the label needs the peers,
    // which are not at hand here.
    remoteTiles_ = std::make_unique<KeyedWidgets<ComputeNodeInfo, ComputeNodeTile>>(KeyedWidgets<ComputeNodeInfo, ComputeNodeTile>::Parts{
        .keyOf = [](const ComputeNodeInfo& node) { return node.nodeId; },
        .make = [this, shown](const ComputeNodeInfo& node) {
            auto* tile = new ComputeNodeTile(node, false, QString(), compact_);
            // Shown while the search lets its node through.
            bindShown(tile, shown, [this, tile] {
                // Compares with the node the tile holds now, so setNode() has to run before
                // rendered(). A search thus hides a tile without destroying it.
                return std::any_of(matching_.cbegin(), matching_.cend(), [tile](const ComputeNodeInfo& n) { return n.nodeId == tile->node().nodeId; });
            });
            return tile;
        },
        .update = {}});
    QWidget* noMatch = noticeLine(QStringLiteral("search_off"), t("lan.compute_no_matching_nodes", "未找到匹配算力节点"),
        QStringLiteral("lan_compute_no_match"));
    // This line and the next one exclude each other: this one needs online nodes that the search
    // has filtered out, the other needs that there are none online.
    bindShown(noMatch, shown, [this] { return !online_.isEmpty() && matching_.isEmpty(); });
    nodes_->addWidget(noMatch);
    QWidget* noNodes = noticeLine(QStringLiteral("search"), t("lan.no_compute_nodes", "暂未发现其他算力节点"),
        QStringLiteral("lan_compute_no_nodes"));
    // With sharing off but a local node present the content face still shows, and then neither
    // line appears.
    bindShown(noNodes, shown, [this, status] { return online_.isEmpty() && status() && status()->enabled; });
    nodes_->addWidget(noNodes);
    return box;
}

void ComputeStatusPanel::render()
{
    // Loading is tested first, then the error, and value() is read only once both are ruled out.
    // Sharing that is off still counts as content while there is a local node to show.
    const AsyncValue<ComputeStatus>& state = scope_.read(computeStatusProvider).state();
    Face face = Face::content;
    if (state.isLoading())
        face = Face::shimmer;
    else if (state.hasError())
        face = Face::offline;
    else if (!state.value().enabled && !state.value().localNode)
        face = Face::disabled;
    // Has to be stored before renderContent(), which returns at once for another face, and before
    // rendered(), whose listeners read it.
    face_ = face;
    box_->setVisible(face == Face::content);
    if (face == Face::content) {
        renderContent();
    } else {
        // For the content face renderContent() emits both signals, the second through fitScroll();
        // the other faces need them from here.
        emit rendered();
        emit contentChanged();
    }
}

void ComputeStatusPanel::renderContent()
{
    // The guard matters for the search field, which calls this without passing through render()
    // and could do so while another face is up.
    const ComputeStatus* status = scope_.read(computeStatusProvider).state().valueOrNull();
    if (face_ != Face::content || !status)
        return;
    // Peers, config and network may still be loading or have failed. The nodes are shown
    // regardless, with an empty peer list, an empty display name or no network information going
    // into the labels.
    const QList<LanPeerInfo>* loadedPeers = scope_.read(lanPeersProvider).state().valueOrNull();
    const QList<LanPeerInfo> peers = loadedPeers ? *loadedPeers : QList<LanPeerInfo>();
    const LanGlobalConfig* config = scope_.read(lanShareConfigProvider).state().valueOrNull();
    const NetworkStatusInfo* network = scope_.read(lanNetworkStatusProvider).state().valueOrNull();
    const QString localLabel = formatLocalLanNodeLabel(config ? config->displayName : QString(),
        network ? std::optional<NetworkStatusInfo>(*network) : std::nullopt, t("lan.local_machine", "本机"));

    // Both lists are members because the conditions bound in nodes() read them on rendered().
    online_ = onlineRemoteNodes(*status);
    matching_.clear();
    for (const ComputeNodeInfo& node : std::as_const(online_)) {
        if (matchesNodeSearch(node, query_, peers))
            matching_.append(node);
    }

    // Header.
    dot_->setActive(status->enabled);
    const QString title = t("lan.compute_sharing", "算力共享");
    const QString statusText = computeStatusText(status->enabled, int(online_.size()));
    statusText_->setText(statusText);
    setLabelColor(statusText_, status->enabled ? semanticColors(this).textSecondary : semanticColors(this).textTertiary);
    titleBlock_->setToolTip(title + QLatin1Char('\n') + statusText);
    titleBlock_->setAccessibleName(t("lan.compute_title_semantics", "{title}，{status}",
        {{QStringLiteral("title"), title}, {QStringLiteral("status"), statusText}}));
    syncIcon_->setVisible(status->enabled);
    const bool showSearch = status->enabled && !online_.isEmpty();
    searchRow_->setVisible(showSearch);
    // Matching over online nodes: two hits among five read "2/5", and an empty list of hits "0/5".
    searchCount_->setText(QString::number(matching_.size()) + QLatin1Char('/') + QString::number(online_.size()));
    placeSearch();

    // Nodes: this one first, then the online remote ones, shown while the search lets them through.
    if (status->localNode)
        localTile_->setNode(*status->localNode, localLabel);
    // Synced with online_, not matching_, so typing does not create or drop tiles. The loop below
    // pairs tile i with node i and so depends on sync() returning the tiles in the order given.
    const QList<ComputeNodeTile*>& remote = remoteTiles_->sync(online_);
    // Index 0 belongs to the local tile; the two notice lines stay behind the remote tiles.
    placeInOrder(nodes_, remote, 1);
    for (int i = 0; i < remote.size(); ++i) {
        remote.at(i)->setNode(online_.at(i), nodeDisplayLabel(online_.at(i), peers));
        remote.at(i)->setCompact(compact_);
    }
    // Comes after the setNode() calls, because a tile decides whether it is shown by the id of the
    // node it holds.
    emit rendered();

    // Pool.
    poolCaption_->setVisible(!status->modelPool.isEmpty());
    pool_->parentWidget()->setVisible(!status->modelPool.isEmpty());
    pool_->setPools(status->modelPool);
    fitScroll();
    // Fits once more when control is back in the event loop, since Qt handles layout requests as
    // posted events and the sizes may settle only then. With the panel as context the call is
    // dropped if the panel is gone, and fitScroll() checks the face again in case it has changed
    // meanwhile.
    QTimer::singleShot(0, this, [this] { fitScroll(); });
}

void ComputeStatusPanel::fitScroll()
{
    if (face_ != Face::content)
        return;
    scroll_->updateGeometry();
    emit contentChanged();
}

} // namespace tolvane
