/*
 * Builds the peers page and keeps it in step with provider state: listeners on the config, the
 * peer list and the search call the render methods, which read the current state afresh and hand
 * it to the child widgets. View, filter text, page tokens and active space together make the page
 * queries, and renderBody keeps one subscription for each query. Signals from the widgets change
 * that state or start coroutines, which hold a QPointer to the page and test it after a wait
 * before they use a member. The header is a scroll area whose fixed height fitHeader works out
 * from what its panels want and what the body leaves.
 */
#include "features/lan_share/presentation/peers/lan_peers_page.h"

#include "features/lan_share/presentation/access_control/peer_access_control_dialog.h"
#include "features/lan_share/presentation/audit/lan_compute_audit_page.h"
#include "features/lan_share/presentation/access_control/peer_access_control_list_page.h"
#include "features/lan_share/presentation/common/lan_app_bar.h"
#include "features/lan_share/presentation/common/lan_back_button.h"
#include "features/lan_share/presentation/common/lan_page_stack.h"
#include "features/lan_share/presentation/compute/compute_status_panel.h"
#include "features/lan_share/presentation/p2p/p2p_status_panel.h"
#include "features/lan_share/presentation/policies/space_policy_controls.h"
#include "features/lan_share/presentation/topology/lan_topology_page.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/clean_cut.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/theme/color_lerp.h"
#include "features/lan_share/presentation/local_shares/local_shares_page.h"
#include "features/lan_share/presentation/peers/capability_overview.h"
#include "features/lan_share/presentation/peers/lan_peer_texts.h"
#include "features/lan_share/presentation/peers/lan_peers_layout.h"
#include "features/lan_share/presentation/peers/lan_status_bar.h"
#include "features/lan_share/presentation/peers/peer_dialogs.h"
#include "features/lan_share/presentation/peers/peer_list_section.h"
#include "features/lan_share/presentation/remote_browser/remote_browser_page.h"
#include "features/lan_share/state/access_control_providers.h"
#include "features/lan_share/state/lan_share_providers.h"
#include "features/lan_share/presentation/common/lan_password_dialog.h"
#include "features/lan_share/state/network_settings_providers.h"

#include "core/async/delay.h"
#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/feedback/empty_state.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/workspace/active_space_providers.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/input/search_lens.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Used by flipChannel after switching on; switching off returns before the wait.
constexpr qint64 kRefreshAfterSwitchMs = 1000;
// A clean end higher than this leaves too little header; the header is then cut at its limit.
constexpr int kLeastCleanHeader = 120;

// The logger is built at the first call, not during static initialisation.
const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("LanPeersPage"));
    return logger;
}

// While the list is loading or failed with nothing held this is empty, so the header counts no
// peer online. The copy keeps callers from holding a pointer into provider state.
QList<LanPeerInfo> shownPeers(const AsyncValue<QList<LanPeerInfo>>& peers)
{
    const QList<LanPeerInfo>* value = peers.valueOrNull();
    return value ? *value : QList<LanPeerInfo>();
}

} // namespace

// The widgets come first, the provider listeners next and the first render last, because the
// render methods use nearly every widget made here without a null test.
LanPeersPage::LanPeersPage(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("lan_peers_page"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);

    appBar_ = new LanAppBar(t("lan.title", "LAN 通道"));
    // The button is kept because toggleSearch swaps its icon.
    searchToggle_ = appBar_->addIconAction(QStringLiteral("search"), t("lan.search_node", "搜索节点"),
        QStringLiteral("lan_search_toggle"), this, [this] { toggleSearch(); });
    appBar_->addIconAction(QStringLiteral("account_tree"), t("lan.open_topology_full", "独立打开拓扑图"),
        QStringLiteral("lan_topology_open_page"), this, [this] { openTopologyPage(); });
    appBar_->addIconAction(QStringLiteral("folder_shared"), t("lan.manage_shares", "管理本机共享"),
        QStringLiteral("lan_manage_shares"), this, [this] {
            // The new page is made only once a stack is found; without one the click does nothing
            // and no ownerless page is left behind.
            if (LanPageStack* stack = LanPageStack::of(this))
                stack->push(new LocalSharesPage(scope_));
        });
    appBar_->addIconAction(QStringLiteral("admin_panel_settings"),
        t("lan.access_control_title", "黑白名单管理"), QStringLiteral("lan-access-control-manage"), this,
        [this] {
            if (LanPageStack* stack = LanPageStack::of(this))
                stack->push(new PeerAccessControlListPage(scope_));
        });
    appBar_->addIconAction(QStringLiteral("refresh"), t("lan.refresh", "刷新"), QStringLiteral("lan_refresh"),
        this, [this] { refreshPeers(); });
    column->addWidget(appBar_);

    // Both bars start off; fitHeader turns the vertical one on when the panels want more height
    // than the header may have.
    header_ = framelessScrollArea();
    header_->setObjectName(QStringLiteral("lan_peers_header"));
    header_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* headerBox = new QWidget;
    headerColumn_ = columnLayout(headerBox, {0, 0, 0, 0}, 0);
    // A panel that grows or shrinks once its data is in asks its layout again: the header is fitted
    // anew then, or it would keep the height it had and cut the panel, with no bar to reach it.
    headerBox->installEventFilter(this);
    status_ = new LanStatusBar;
    connect(status_, &LanStatusBar::switchFlipped, this, [this](bool value) { launchGuarded(flipChannel(value)); });
    connect(status_, &LanStatusBar::retryRequested, this, [this] { scope_.read(lanShareConfigProvider).refresh(); });
    connect(status_, &LanStatusBar::setPasswordRequested, this, [this] { launchGuarded(askPassword()); });
    headerColumn_->addWidget(status_);
    overview_ = new CapabilityOverview;
    connect(overview_, &CapabilityOverview::viewChosen, this, [this](LanPeerView view) { selectPeerView(view); });
    headerColumn_->addWidget(overview_);
    capabilityPanel_ = new SpaceCapabilityPolicyPanel(scope_);
    headerColumn_->addWidget(capabilityPanel_);
    p2pPanel_ = new P2PStatusPanel(scope_);
    connect(p2pPanel_, &P2PStatusPanel::contentChanged, this, [this] { resizeEvent(nullptr); });
    headerColumn_->addWidget(p2pPanel_);
    searchBar_ = buildSearchBar();
    searchBar_->hide();
    headerColumn_->addWidget(searchBar_);
    computePanel_ = new ComputeStatusPanel(scope_);
    // Hidden until renderHeader finds the compute view chosen, and then left out of the header's
    // height by headerWanted.
    computePanel_->hide();
    connect(computePanel_, &ComputeStatusPanel::contentChanged, this, [this] { resizeEvent(nullptr); });
    connect(computePanel_, &ComputeStatusPanel::auditRequested, this, [this] {
        if (LanPageStack* stack = LanPageStack::of(this))
            stack->push(new LanComputeAuditPage(scope_));
    });
    headerColumn_->addWidget(computePanel_);
    header_->setWidget(headerBox);
    column->addWidget(header_);

    auto* body = new QWidget;
    body_ = body;
    bodyColumn_ = columnLayout(body, {0, 0, 0, 0});
    list_ = new PeerListSection;
    connect(list_, &PeerListSection::filterChanged, this, [this](const QString& text) {
        // The page tokens were handed out for the former filter, so paging starts over before the
        // body asks with the new text.
        filterText_ = text;
        resetPeerPagination(paging_);
        renderBody();
    });
    connect(list_, &PeerListSection::refreshRequested, this, [this] { refreshPeers(); });
    // Retries every page, whereas the next handler asks again only for the last one and leaves the
    // earlier pages as they are.
    connect(list_, &PeerListSection::retryPagesRequested, this, [this] {
        for (const LanPeerQuery& query : pageQueries())
            scope_.read(lanPeerQueryProvider(query)).refresh();
    });
    connect(list_, &PeerListSection::retryLastPageRequested, this, [this] {
        const QList<LanPeerQuery> queries = pageQueries();
        if (!queries.isEmpty())
            scope_.read(lanPeerQueryProvider(queries.last())).refresh();
    });
    // The next token comes from merging the pages held now. Once it is in paging_, pageQueries
    // yields a query for it, and renderBody reads and watches that page beside the earlier ones.
    connect(list_, &PeerListSection::loadMoreRequested, this, [this] {
        QList<AsyncValue<LanPeerQueryResult>> pages;
        for (const LanPeerQuery& query : pageQueries())
            pages.append(scope_.read(lanPeerQueryProvider(query)).state());
        appendPeerPageToken(paging_, mergePeerPages(pages).nextPageToken);
        renderBody();
    });
    connect(list_, &PeerListSection::browseRequested, this, [this](const LanPeerInfo& peer) { openRemoteBrowser(peer); });
    connect(list_, &PeerListSection::infoRequested, this, [this](const LanPeerInfo& peer) { showPeerInfoDialog(this, peer); });
    connect(list_, &PeerListSection::actionRequested, this,
        [this](const LanPeerInfo& peer, const QString& key) { handlePeerAction(peer, key); });
    bodyColumn_->addWidget(list_);
    column->addWidget(body, 1);

    // The three subscriptions are members, so they last as long as the page.
    watchingConfig_ = scope_.listen(lanShareConfigProvider, this, [this] {
        renderHeader();
        renderBody();
    });
    // The header follows this list too: its online count and tiles come from the full peer list,
    // not from the paged queries.
    watchingPeers_ = scope_.listen(lanPeersProvider, this, [this] {
        renderHeader();
        renderBody();
    });
    watchingSearch_ = scope_.listen(peerSearchProvider, this, [this] {
        renderSearchBar();
        renderBody();
    });
    // Shows the state the providers already hold, without waiting for a first change.
    renderHeader();
    renderSearchBar();
    renderBody();
}

LanPeersPage::~LanPeersPage() = default;

void LanPeersPage::openTopologyPage()
{
    // Looked up before the page is made, so that a missing stack leaves nothing to clean up.
    LanPageStack* stack = LanPageStack::of(this);
    if (!stack)
        return;
    auto* page = new LanTopologyPage(scope_);
    // An offline peer has no remote browser; its node ignores the click already.
    connect(page, &LanTopologyPage::peerTapped, this, [this](const LanPeerInfo& peer) { openRemoteBrowser(peer); });
    connect(page, &LanTopologyPage::peerContextMenuRequested, this,
        [this](const LanPeerInfo& peer, QPoint at) { launchGuarded(showPeerContextMenu(peer, at)); });
    stack->push(page);
}

// One query per page token, in token order, so last() is the page loaded last. Reading, refreshing
// and watching pages all go through here and so use equal keys; a change of space, view or filter
// gives different keys and thereby different providers.
QList<LanPeerQuery> LanPeersPage::pageQueries() const
{
    QList<LanPeerQuery> queries;
    const QString spaceId = scope_.read(activeSpaceIdProvider);
    for (const QString& token : paging_.pageTokens)
        queries.append(LanPeerQuery{spaceId, view_, filterText_, true, 50, token});
    return queries;
}

void LanPeersPage::refreshPeers()
{
    scope_.read(lanShareConfigProvider).refresh();
    // This refresh is a coroutine and has to be launched; the others here are plain calls. The
    // peer search is not asked again.
    launchGuarded(scope_.read(lanPeersProvider).refresh());
    scope_.read(lanNetworkStatusProvider).refresh();
    for (const LanPeerQuery& query : pageQueries())
        scope_.read(lanPeerQueryProvider(query)).refresh();
}

// All state is changed before anything is rendered, so no query pairs the new view with the old
// filter or old tokens. The text is cleared here as well as in the field, so the queries drop it
// whether or not the field reports its clearing.
void LanPeersPage::selectPeerView(LanPeerView view)
{
    view_ = view;
    resetPeerPagination(paging_);
    list_->clearFilterField();
    filterText_.clear();
    renderHeader();
    renderBody();
}

void LanPeersPage::toggleSearch()
{
    // Flipped first: if clearing the search below notifies the listener, renderBody already sees a
    // closed search and shows the list.
    showSearch_ = !showSearch_;
    if (!showSearch_) {
        searchField_->clear();
        scope_.read(peerSearchProvider).clear();
    }
    // The icon is a pixmap painted in the colour the theme has at this moment.
    searchToggle_->setIcon(QIcon(glyphPixmap(showSearch_ ? QStringLiteral("search_off") : QStringLiteral("search"), 22,
        themeOf(this).colorScheme.onSurfaceVariant)));
    searchBar_->setVisible(showSearch_);
    if (showSearch_)
        searchField_->setFocus();
    // The search bar is one of the header's panels, so showing or hiding it changes the height to
    // be fitted.
    renderHeader();
    renderBody();
}

void LanPeersPage::renderHeader()
{
    const AsyncValue<LanGlobalConfig>& config = scope_.read(lanShareConfigProvider).state();
    const QList<LanPeerInfo> peers = shownPeers(scope_.read(lanPeersProvider).state());
    QList<LanPeerInfo> online;
    for (const LanPeerInfo& peer : peers) {
        if (peer.online)
            online.append(peer);
    }
    status_->render(config, int(online.size()));
    const LanGlobalConfig* loaded = config.valueOrNull();
    // A config that is not loaded counts as a channel that is off. The view is passed along so
    // that the tiles can follow it.
    overview_->setInputs(loaded && loaded->enabled, online, view_);
    // The compute panel belongs to the compute view and the P2P panel to the view of all peers; in
    // other views both are hidden.
    computePanel_->setVisible(view_ == LanPeerView::compute);
    p2pPanel_->setVisible(view_ == LanPeerView::all);
    // Which panels are shown may have changed, and with it the height the header wants.
    resizeEvent(nullptr);
}

void LanPeersPage::offerBack()
{
    appBar_->setLeading(lanPagePopButton(this, QStringLiteral("lan_peers_back")));
}

// The page also calls this itself with null to have the header refitted without a real resize; the
// base class is then left out, as it needs an event.
void LanPeersPage::resizeEvent(QResizeEvent* event)
{
    if (event)
        QWidget::resizeEvent(event);
    fitHeader();
    // Word-wrapped texts settle their height once laid out at the new width.
    QTimer::singleShot(0, this, [this] { fitHeader(); });
}

// Watches the header's inner widget for layout requests. Several requests in one turn of the event
// loop lead to a single refit: the first sets the flag and queues the timer, and the rest find the
// flag set.
bool LanPeersPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == header_->widget() && event->type() == QEvent::LayoutRequest && !headerRefitQueued_) {
        headerRefitQueued_ = true;
        // Waiting a turn lets the layout handle the request before the panels are measured. The
        // flag is dropped before the fit, so a request that arrives later can queue again.
        QTimer::singleShot(0, this, [this] {
            headerRefitQueued_ = false;
            // The fit itself asks the panels again; only a change of what they need refits.
            if (headerWanted() != fittedToWanted_)
                fitHeader();
        });
    }
    // The event is passed on, so the inner widget still receives its layout request.
    return QWidget::eventFilter(watched, event);
}

// The header's tiles and the peer rows paint or compose their texts; a new language writes them
// again.
void LanPeersPage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        renderHeader();
        renderBody();
    }
}

// What the header's shown panels need, laid out at the width its view gives them.
int LanPeersPage::headerWanted() const
{
    // The viewport excludes a visible scroll bar, so the result depends on whether the bar is on.
    // Before the first layout the width may be 0, hence the floor of 1.
    const int width = std::max(1, header_->viewport()->width());
    int wanted = 0;
    for (int i = 0; i < headerColumn_->count(); ++i) {
        QWidget* part = headerColumn_->itemAt(i)->widget();
        // isHidden tells whether the panel itself was hidden, so panels also count while the page
        // as a whole is not yet on screen; isVisible would make the sum 0 then.
        if (!part || part->isHidden())
            continue;
        // A plain sum is enough because the header column has no margins and no gaps: panels of
        // 60, 120 and 90 want 270.
        wanted += part->hasHeightForWidth() ? part->heightForWidth(width) : part->sizeHint().height();
    }
    return wanted;
}

// Takes the smallest of what the panels want, the share lanPeerHeaderMaxHeight grants and what the
// body leaves. With 800 below the app bar and a body needing 300, the limit is min(620, 500) =
// 500. Panels wanting 450 get 450 and no bar; panels wanting 700 get at most 500 and a bar. If
// cleanCutHeight then finds an end at 460, the header becomes 460; an end at 90 is below 120 and
// leaves it at 500.
void LanPeersPage::fitHeader()
{
    // The header never takes the room the peer list needs: a list whose wrapped texts need more
    // height than is left is laid out at that height anyway, over the header's last panels.
    const int available = height() - appBar_->height();
    const int bodyNeeds = body_->hasHeightForWidth() ? body_->heightForWidth(width()) : body_->minimumSizeHint().height();
    // A body that needs more than there is gives a negative rest, which becomes 0: the header then
    // closes entirely.
    const double limit = std::min<double>(lanPeerHeaderMaxHeight(available), std::max(0, available - bodyNeeds));
    const int wanted = headerWanted();
    // The need is recorded, not the height granted, so eventFilter leaves a header cut at its
    // limit alone until its panels want something else.
    fittedToWanted_ = wanted;
    int fitted = int(std::min<double>(wanted, limit));
    // A bar that comes and goes with the height would change the width the height depends on.
    const Qt::ScrollBarPolicy bar = wanted > limit ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (header_->verticalScrollBarPolicy() != bar)
        header_->setVerticalScrollBarPolicy(bar);
    if (wanted > limit) {
        // Shown in part, the header ends between its panels and cards rather than through one,
        // which the scroll bar then brings up whole; a single card taller than the room is cut.
        // The panels are measured laid out as the scroll area will show them, whole at its width.
        QWidget* panels = header_->widget();
        // A panel whose height for a width changed without telling its layout would be placed
        // at its old height; each is asked again, as for `wanted`.
        for (int i = 0; i < headerColumn_->count(); ++i) {
            if (QWidget* part = headerColumn_->itemAt(i)->widget())
                part->updateGeometry();
        }
        // Read again, because turning the bar on may have narrowed the viewport since the panels
        // were measured.
        const int shownWidth = std::max(1, header_->viewport()->width());
        panels->resize(shownWidth, panels->hasHeightForWidth() ? panels->heightForWidth(shownWidth) : wanted);
        // Places the panels now; otherwise cleanCutHeight would measure positions from before the
        // resize.
        panels->layout()->activate();
        const int clean = cleanCutHeight(panels, fitted);
        // For a limit under 120 the threshold is the limit itself: with 80 to give, a clean end at
        // 60 is refused and the header keeps 80.
        if (clean >= std::min(fitted, kLeastCleanHeader))
            fitted = clean;
    }
    // Setting an unchanged height would only cause another layout round. The minimum is compared
    // too, since the layout may have given this height without its being fixed.
    if (header_->height() != fitted || header_->minimumHeight() != fitted)
        header_->setFixedHeight(fitted);
}

// Brings the subscriptions in line with the current queries. Going from pages A and B to A and C,
// the one for A is moved over, C is listened to anew, and B's goes with the old map.
void LanPeersPage::watchPages()
{
    std::map<LanPeerQuery, Subscription> kept;
    for (const LanPeerQuery& query : pageQueries()) {
        auto found = watchingPages_.find(query);
        if (found != watchingPages_.end())
            kept.emplace(query, std::move(found->second));
        else
            kept.emplace(query, scope_.listen(lanPeerQueryProvider(query), this, [this] { renderBody(); }));
    }
    // Replaced only once the new map is complete, so a page in both sets stays watched throughout.
    watchingPages_ = std::move(kept);
}

// Shows either the search results or the peer list, never both, and is called for every change
// that touches one of them.
void LanPeersPage::renderBody()
{
    const PeerSearchState& search = scope_.read(peerSearchProvider).state();
    // Search results need an open search bar and a search that gave an answer, be it an empty one.
    // With the bar open and no results yet, the list stays.
    if (showSearch_ && search.results) {
        list_->hide();
        // Results are built anew at each render. The old widget is still a child of the body after
        // leaving the layout, so it is hidden at once; deleteLater keeps it alive for any handler
        // still running in it.
        if (results_) {
            bodyColumn_->removeWidget(results_);
            results_->hide();
            results_->deleteLater();
        }
        results_ = buildSearchResults(*search.results);
        bodyColumn_->addWidget(results_, 1);
        // The page subscriptions stay as they were while results are shown.
        return;
    }
    if (results_) {
        bodyColumn_->removeWidget(results_);
        results_->hide();
        results_->deleteLater();
        // Without this the next render would touch a widget that is already deleted.
        results_ = nullptr;
    }
    list_->show();
    const AsyncValue<LanGlobalConfig>& config = scope_.read(lanShareConfigProvider).state();
    const AsyncValue<QList<LanPeerInfo>>& peers = scope_.read(lanPeersProvider).state();
    const LanGlobalConfig* loaded = config.valueOrNull();
    std::optional<PeerPagedResult> merged;
    // Off only when a loaded config says so; a config still loading does not stop the pages.
    const bool channelOff = loaded && !loaded->enabled;
    // Pages are asked for only beside a peer list that has entries and no error; a list held
    // together with an error does not count.
    if (!channelOff && peers.hasValue() && !peers.value().isEmpty() && !peers.hasError()) {
        // Catches a change of scope that no handler here announces, above all a change of the
        // active space. It must come before pageQueries, or tokens of the former scope would be
        // sent with the new one.
        const QString key = buildPeerQueryScopeKey(scope_.read(activeSpaceIdProvider), view_, filterText_);
        if (key != paging_.lastScopeKey) {
            paging_.lastScopeKey = key;
            resetPeerPagination(paging_);
        }
        QList<AsyncValue<LanPeerQueryResult>> pages;
        for (const LanPeerQuery& query : pageQueries())
            pages.append(scope_.read(lanPeerQueryProvider(query)).state());
        watchPages();
        merged = mergePeerPages(pages);
    } else {
        // With no pages to show, none is watched any longer.
        watchingPages_.clear();
    }
    // The pointers are borrowed: merged ends with this call, so the list may use them only while
    // rendering. A null result tells it that there are no pages.
    list_->render({&config, &peers, merged ? &*merged : nullptr, view_, filterText_});
}

QWidget* LanPeersPage::buildSearchBar()
{
    auto* bar = new TintedBox([](const ThemeData& t) { return TintedBox::Look{t.colorScheme.surfaceContainerLow, {}, 0}; });
    bar->setObjectName(QStringLiteral("lan_peer_search_bar"));
    auto* column = columnLayout(bar, {12, 8, 12, 4}, 6);
    auto* modes = rowLayout(8);
    modes->addWidget(themedLabel(t("lan.search_mode_label", "搜索模式："), styleLook(&TextTheme::labelSmall, onSurfaceVariant())));
    localChip_ = appButton(ButtonVariant::filterChip, t("lan.search_local", "本地缓存"), QStringLiteral("lan_search_local"));
    networkChip_ = appButton(ButtonVariant::filterChip, t("lan.search_network", "网络直连"),
        QStringLiteral("lan_search_network"));
    // Nothing groups the chips; renderSearchBar checks one and unchecks the other from the search
    // mode.
    for (QPushButton* chip : {localChip_, networkChip_}) {
        chip->setCheckable(true);
        modes->addWidget(chip);
    }
    connect(localChip_, &QPushButton::clicked, this, [this] { scope_.read(peerSearchProvider).setMode(PeerSearchMode::local); });
    connect(networkChip_, &QPushButton::clicked, this, [this] { scope_.read(peerSearchProvider).setMode(PeerSearchMode::network); });
    searchModeHint_ = glyphLabel(QStringLiteral("info_outline"), 16, [](const ThemeData& t) { return t.colorScheme.primary; },
        QStringLiteral("lan_search_network_hint"));
    searchModeHint_->setToolTip(t("lan.network_mode_hint", "网络直连模式：输入 IP:Port\n将发起完整安全握手后连接节点"));
    modes->addWidget(searchModeHint_);
    modes->addStretch();
    column->addLayout(modes);
    auto* fieldRow = rowLayout(0);
    searchField_ = new QLineEdit;
    searchField_->setObjectName(QStringLiteral("lan_peer_search_field"));
    applyInputLook(searchField_);
    addSearchLens(searchField_, 16);
    QToolButton* clear = appIconButton(IconButtonVariant::standard, QStringLiteral("clear"), t("lan.clear", "清除"),
        QStringLiteral("lan_peer_search_clear"));
    // The field starts empty and reports nothing until its text changes, so the button has to be
    // hidden by hand.
    clear->hide();
    connect(searchField_, &QLineEdit::textChanged, clear, [clear](const QString& text) { clear->setVisible(!text.isEmpty()); });
    // Emptying the field only hides the button; the results and any error live in the provider and
    // are cleared there.
    connect(clear, &QToolButton::clicked, this, [this] {
        searchField_->clear();
        scope_.read(peerSearchProvider).clear();
    });
    // Typing alone starts no search; the text is read from the field when Return is pressed.
    connect(searchField_, &QLineEdit::returnPressed, this,
        [this] { launchGuarded(scope_.read(peerSearchProvider).search(searchField_->text())); });
    fieldRow->addWidget(searchField_, 1);
    fieldRow->addWidget(clear);
    column->addLayout(fieldRow);
    searchError_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("lan_peer_search_error"));
    searchError_->hide();
    column->addWidget(searchError_);
    return bar;
}

void LanPeersPage::renderSearchBar()
{
    const PeerSearchState& state = scope_.read(peerSearchProvider).state();
    // The mode decides the chips, the hint and the placeholder together: in network mode the
    // network chip is checked, the hint shows and the field asks for IP:Port.
    const bool network = state.mode == PeerSearchMode::network;
    localChip_->setChecked(!network);
    networkChip_->setChecked(network);
    searchModeHint_->setVisible(network);
    searchField_->setPlaceholderText(network ? t("lan.search_hint_network", "输入 IP:Port（如 192.168.1.100:50051）")
                                             : t("lan.search_hint_local", "输入节点 ID 或 IP 地址（本地缓存搜索）"));
    // The placeholder also serves as the accessible name, so that name changes with the mode.
    searchField_->setAccessibleName(searchField_->placeholderText());
    if (state.errorMsg) {
        // The provider reports "not found" as a marker, which is turned into text here; other
        // messages are shown as they come.
        const bool marker = *state.errorMsg == PeerSearchState::kNotFound;
        searchError_->setText(marker ? t("lan.not_found", "未找到匹配节点") : *state.errorMsg);
        // A search that ran and matched nothing is no failure: with an empty result list the
        // message is muted, while without results it takes the error colour.
        const bool muted = state.results && state.results->isEmpty();
        setLabelColor(searchError_, muted ? semanticColorsOf(themeOf(this)).textTertiary : themeOf(this).colorScheme.error);
        searchError_->show();
    } else {
        searchError_->hide();
    }
}

// Returns a widget without a parent; renderBody gives it one by adding it to the body's layout.
QWidget* LanPeersPage::buildSearchResults(const QList<LanPeerInfo>& results)
{
    // An empty list means the search was answered without a match, unlike absent results, for
    // which renderBody does not come here.
    if (results.isEmpty()) {
        auto* empty = new EmptyState(AppIcon::searchOff, t("lan.not_found", "未找到匹配节点"),
            t("lan.not_found_hint", "请尝试其他关键词"));
        empty->setObjectName(QStringLiteral("lan_peer_search_empty"));
        return empty;
    }
    auto* scroll = framelessScrollArea();
    scroll->setObjectName(QStringLiteral("lan_peer_search_results"));
    auto* content = new QWidget;
    auto* list = columnLayout(content, {12, 12, 12, 12}, 8);
    for (const LanPeerInfo& peer : results) {
        auto* card = new TintedBox([](const ThemeData& t) {
            return TintedBox::Look{t.colorScheme.surface, {t.colorScheme.outlineVariant, 1}, 12};
        });
        card->setObjectName(QStringLiteral("lan_peer_search_result_") + peer.peerId);
        auto* row = rowLayout(card, {12, 8, 12, 8});
        // Copied for the look function below, which is given the theme and can run after this
        // loop's peer is gone.
        const bool online = peer.online;
        row->addWidget(glyphLabel(QStringLiteral("computer"), 20,
            [online](const ThemeData& t) { return online ? statusVisualOf(t).success : statusVisualOf(t).neutral; }));
        auto* lines = columnLayout(2);
        lines->addWidget(themedElidedLabel(peer.displayNameWithAddress(), 1, sizeLook(13, QFont::DemiBold, onSurface())));
        lines->addWidget(themedLabel(QStringLiteral("ID ") + peer.peerId, sizeLook(11, QFont::Normal,
            [](const ThemeData& t) { return statusVisualOf(t).neutral; })));
        const QString services = lanServiceCapabilitiesText(peer);
        // Without available services the line is left out, not added blank.
        if (!services.isEmpty())
            lines->addWidget(themedLabel(services, sizeLook(11, QFont::Normal, [](const ThemeData& t) { return statusVisualOf(t).info; })));
        row->addLayout(lines, 1);
        // Only the arrow depends on the peer being online; a click opens the information dialog
        // for an offline peer too.
        if (online)
            row->addWidget(glyphLabel(QStringLiteral("chevron_right"), 18, onSurfaceVariant()));
        card->setCursor(Qt::PointingHandCursor);
        card->setAccessibleName(peer.displayNameWithAddress());
        // The peer is captured by value, since the search state it came from may be replaced
        // before the click.
        connect(card, &TintedBox::clicked, this, [this, peer] { showPeerInfoDialog(this, peer); });
        list->addWidget(card);
    }
    list->addStretch();
    scroll->setWidget(content);
    return scroll;
}

// Takes the keys of both the list's actions and the context menu; an unknown key does nothing.
void LanPeersPage::handlePeerAction(const LanPeerInfo& peer, const QString& key)
{
    if (key == QLatin1String("nickname"))
        launchGuarded(showNicknameDialog(peer));
    else if (key == QLatin1String("access_control"))
        launchGuarded(showAccessControlDialog(peer));
    else if (key == QLatin1String("browse"))
        openRemoteBrowser(peer);
    else if (key == QLatin1String("info"))
        showPeerInfoDialog(this, peer);
}

void LanPeersPage::openRemoteBrowser(const LanPeerInfo& peer)
{
    // The one check for all callers, so the list, the topology page and the menu need none of
    // their own.
    if (!peer.online)
        return;
    if (LanPageStack* stack = LanPageStack::of(this))
        stack->push(new RemoteBrowserPage(scope_, peer.peerId, peer.displayNameWithAddress()));
}

// The peer is taken by value because the coroutine outlives the signal whose argument it was
// given.
QCoro::Task<void> LanPeersPage::showPeerContextMenu(LanPeerInfo peer, QPoint globalPosition)
{
    QPointer<LanPeersPage> self(this);
    // The namespace is needed: inside the class the plain name finds this method, not the free
    // function that shows the menu.
    const std::optional<QString> key = co_await tolvane::showPeerContextMenu(this, peer, globalPosition);
    // No key means that nothing was chosen.
    if (self && key)
        handlePeerAction(peer, *key);
}

QCoro::Task<void> LanPeersPage::showNicknameDialog(LanPeerInfo peer)
{
    QPointer<LanPeersPage> self(this);
    const std::optional<QString> nickname = co_await askPeerNickname(this, peer);
    // Only a missing answer stops here; an empty nickname is an answer and is sent on.
    if (!self || !nickname)
        co_return;
    const LanGlobalConfigGrpcService* service = scope_.read(lanGlobalConfigServiceProvider);
    try {
        co_await service->setPeerNickname(peer.peerId, *nickname);
    } catch (...) {
        // Logged before the page is tested, so a failure is recorded even if the page has closed
        // meanwhile.
        log().w(QStringLiteral("setting a peer nickname failed"), {.error = std::current_exception()});
        if (self)
            scope_.read(appFeedbackProvider).error(publicErrorMessage(std::current_exception()));
    }
    // Runs after a failure as well, so the list shows what the service holds.
    if (self)
        refreshPeers();
}

QCoro::Task<void> LanPeersPage::showAccessControlDialog(LanPeerInfo peer)
{
    QPointer<LanPeersPage> self(this);
    // Fetched before the first wait, while the page certainly exists.
    const PeerAccessControlRepository* repository = scope_.read(peerAccessControlRepositoryProvider);
    std::optional<PeerAccessControlRecord> record;
    try {
        record = co_await repository->find(peer.peerId);
    } catch (...) {
        // No rule can be read: the editor opens empty.
        record.reset();
    }
    // The page may have closed during the lookup, and the dialog needs it as its parent.
    if (!self)
        co_return;
    // The id is passed beside the record, which is empty when the lookup fails.
    const std::optional<bool> saved =
        co_await showPeerAccessControlDialog(this, scope_, peer.displayNameWithAddress(), record, peer.peerId);
    // Both a missing answer and false leave the peers as they are.
    if (self && saved == true)
        refreshPeers();
}

QCoro::Task<void> LanPeersPage::askPassword()
{
    QPointer<LanPeersPage> self(this);
    // This pointer leads into provider state that can change during the wait, so it is read only
    // for the dialog's options and not afterwards.
    const LanGlobalConfig* config = scope_.read(lanShareConfigProvider).state().valueOrNull();
    const std::optional<QString> password =
        co_await LanPasswordDialog::show(this, {.hasExistingPassword = config && config->hasPassword});
    // An empty password is treated like a cancelled dialog.
    if (!self || !password || password->isEmpty())
        co_return;
    // The result is the failure's text; no value means that the password was set.
    const std::optional<QString> failure = co_await scope_.read(lanShareConfigProvider).setPassword(*password);
    if (self && failure)
        scope_.read(appFeedbackProvider).error(*failure);
}

// Switching off calls toggle and ends. Switching on calls toggle if a password exists, and
// otherwise asks for one and enables with it; both ways then wait and refresh the peers.
QCoro::Task<void> LanPeersPage::flipChannel(bool value)
{
    QPointer<LanPeersPage> self(this);
    const LanGlobalConfig* config = scope_.read(lanShareConfigProvider).state().valueOrNull();
    // Copied before any wait, as the config may be replaced meanwhile. A config not yet loaded
    // counts as having no password, so switching on then asks for one.
    const bool hasPassword = config && config->hasPassword;
    if (!value || hasPassword) {
        co_await scope_.read(lanShareConfigProvider).toggle(QStringLiteral("enabled"), value);
        if (!value)
            co_return;
    } else {
        const std::optional<QString> password = co_await LanPasswordDialog::show(this);
        // Cancelled, left empty or page closed: the channel is not enabled.
        if (!self || !password || password->isEmpty())
            co_return;
        co_await scope_.read(lanShareConfigProvider).enableWithPassword(*password);
    }
    co_await delay(kRefreshAfterSwitchMs);
    // The page may have closed during the call or the delay.
    if (self)
        refreshPeers();
}

} // namespace tolvane
