/*
 * Shows how one peer's analysis assets compare with this machine's and starts the pulls that bring
 * them over. The widgets are built once, and after that their content changes through refresh:
 * show calls it with a new selection, and the listeners on the operation, scope and diff providers
 * call it when those change. It rebuilds query_, then hands on to showProgress and showComparison.
 * Clicks run the other way: they call a provider, and the widgets follow through the listeners.
 */
#include "features/analysis_assets/sync_tab/asset_sync_detail_panel.h"

#include "features/analysis_assets/state/lan_analysis_asset_sync_providers.h"
#include "features/analysis_assets/sync_tab/asset_sync_parts.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

AssetSyncDetailPanel::AssetSyncDetailPanel(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("text_analysis_asset_sync_detail"));
    auto* outer = columnLayout(this, {0, 0, 0, 0}, 0);
    pickPeer_ = new SyncHint(QStringLiteral("sync_disabled"), t("text_analysis.asset_sync.pick_peer", "选择一个节点"),
        t("text_analysis.asset_sync.pick_peer_hint", "同一 space 的在线节点会显示在左侧。"));
    outer->addWidget(pickPeer_);
    content_ = new QWidget;
    auto* column = columnLayout(content_, {0, 0, 0, 0}, 12);
    buildHeader(column);
    buildComparison(column);
    column->addStretch(1);
    outer->addWidget(content_);
    outer->addStretch(1);
    // Listening starts once the widgets exist, since refresh writes to nearly all that buildHeader
    // and buildComparison make. The closing refresh sets the first state: with no peer yet, the
    // hint shows and content_ is hidden.
    operationWatch_ = scope_.listen(lanAnalysisAssetSyncOperationProvider, this, [this] { refresh(); });
    scopeWatch_ = scope_.listen(selectedAnalysisAssetSyncScopeProvider, this, [this] { refresh(); });
    refresh();
}

// The name and chips, then the actions; under them the scope and policy choices.
void AssetSyncDetailPanel::buildHeader(QVBoxLayout* column)
{
    header_ = new QBoxLayout(QBoxLayout::LeftToRight);
    auto* title = new QVBoxLayout;
    name_ = themedLabel(QString(), styleLook(&TextTheme::titleMedium, onSurface()));
    title->addWidget(name_);
    auto* chips = new QWidget;
    chips->setMaximumWidth(520);
    auto* flow = new FlowLayout(6, 6, chips);
    spaceChip_ = new SyncMetaChip(QStringLiteral("workspaces"), QString());
    flow->addWidget(spaceChip_);
    languageChip_ = new SyncMetaChip(QStringLiteral("language"), QString());
    flow->addWidget(languageChip_);
    routeChip_ = new SyncMetaChip(QStringLiteral("route"), QString());
    flow->addWidget(routeChip_);
    title->addWidget(chips);
    header_->addLayout(title, 1);
    auto* actions = rowLayout(8);
    compare_ = appIconButton(IconButtonVariant::standard, QStringLiteral("compare_arrows"),
        t("text_analysis.asset_sync.compare", "重新对比"), QStringLiteral("text_analysis_asset_sync_compare"));
    // query_ is read when the button is pressed, not captured here, so this one connection serves
    // whichever peer, space, language and scope are shown by then.
    connect(compare_, &QToolButton::clicked, this, [this] { scope_.read(lanAnalysisAssetSyncDiffProvider(query_)).refresh(); });
    actions->addWidget(compare_, 0, Qt::AlignTop);
    pullCurrent_ = appButton(ButtonVariant::filled, t("text_analysis.asset_sync.pull_current", "拉取当前节点"),
        QStringLiteral("text_analysis_asset_sync_pull_current"));
    setButtonGlyph(pullCurrent_, QStringLiteral("download"));
    connect(pullCurrent_, &QPushButton::clicked, this, [this] {
        scope_.read(lanAnalysisAssetSyncOperationProvider)
            .syncPeers({query_.language, {query_.peerId}, query_.scope, query_.spaceId, false});
    });
    actions->addWidget(pullCurrent_, 0, Qt::AlignTop);
    pullAll_ = appButton(ButtonVariant::outlined, t("text_analysis.asset_sync.pull_all", "从全部拉取"),
        QStringLiteral("text_analysis_asset_sync_pull_all"));
    setButtonGlyph(pullAll_, QStringLiteral("hub"));
    connect(pullAll_, &QPushButton::clicked, this, [this] {
        scope_.read(lanAnalysisAssetSyncOperationProvider).syncPeers({query_.language, {}, query_.scope, query_.spaceId, true});
    });
    actions->addWidget(pullAll_, 0, Qt::AlignTop);
    actions->addStretch(1);
    header_->addLayout(actions);
    column->addLayout(header_);

    selectors_ = new QBoxLayout(QBoxLayout::LeftToRight);
    selectors_->setSpacing(12);
    // The selector is not marked here: the callback stores the scope in its provider, scopeWatch_
    // runs refresh, and that builds a new query_ and calls setChosen.
    scopeChoice_ = syncScopeSelector([this](AnalysisAssetSyncScope next) { scope_.read(selectedAnalysisAssetSyncScopeProvider).setState(next); });
    selectors_->addWidget(scopeChoice_, 1);
    // The policy lives in the operation state and is no part of query_, so changing it keeps the
    // watched comparison and reaches the widgets through operationWatch_.
    policyChoice_ = syncPolicySelector([this](AnalysisAssetSyncPolicy next) { scope_.read(lanAnalysisAssetSyncOperationProvider).setPolicy(next); });
    selectors_->addWidget(policyChoice_, 1);
    column->addLayout(selectors_);
    progressHolder_ = columnLayout({0, 0, 0, 0}, 0);
    column->addLayout(progressHolder_);
}

// The comparison's states: its ring, a failed read, both sides alike, or its three groups.
void AssetSyncDetailPanel::buildComparison(QVBoxLayout* column)
{
    diffLoading_ = new CircularProgress(24, 3, schemeColorOf(&ColorScheme::primary));
    column->addWidget(diffLoading_, 0, Qt::AlignHCenter);
    diffFailed_ = new SyncHint(QStringLiteral("error_outline"), t("text_analysis.asset_sync.diff_failed", "同步状态读取失败"), QString());
    column->addWidget(diffFailed_);
    clean_ = new SyncHint(QStringLiteral("check_circle"), t("text_analysis.asset_sync.clean", "两端已一致"),
        t("text_analysis.asset_sync.clean_hint", "当前语言的分析资产没有差异。"));
    column->addWidget(clean_);
    const auto pull = [this](const AnalysisAssetManifestView& asset) {
        launchGuarded(scope_.read(lanAnalysisAssetSyncOperationProvider).pull(query_, asset));
    };
    remoteOnly_ = new SyncAssetSection(t("text_analysis.asset_sync.remote_only", "仅远端存在"),
        t("text_analysis.asset_sync.remote_only_hint", "拉取后会新增到本机当前 space。"), true, pull);
    column->addWidget(remoteOnly_);
    modified_ = new SyncAssetSection(t("text_analysis.asset_sync.modified", "两端已修改"),
        t("text_analysis.asset_sync.modified_hint", "两端同时变化，将按当前冲突策略处理。"), true, pull);
    column->addWidget(modified_);
    // The empty function is never called, because false leaves these tiles without a button.
    localOnly_ = new SyncAssetSection(t("text_analysis.asset_sync.local_only", "仅本机存在"),
        t("text_analysis.asset_sync.local_only_hint", "pull-only 同步不会写入远端，这些资产会保留在本机。"), false, {});
    column->addWidget(localOnly_);
}

// Takes the whole selection before refreshing, so no refresh sees the new peer with the old
// language. The name hides QWidget::show() in this class, so calling that one through this type
// needs the base class named.
void AssetSyncDetailPanel::show(std::optional<LanPeerInfo> peer, QString spaceId, QString language, int eligibleCount)
{
    peer_ = std::move(peer);
    spaceId_ = std::move(spaceId);
    language_ = std::move(language);
    eligibleCount_ = eligibleCount;
    refresh();
}

void AssetSyncDetailPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitToWidth();
}

// The limit applies to the panel's own width, not the window's: at 719 both rows stack, at 720
// they lie side by side.
void AssetSyncDetailPanel::fitToWidth()
{
    constexpr int kNarrowWidth = 720;
    const auto direction = width() < kNarrowWidth ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    header_->setDirection(direction);
    selectors_->setDirection(direction);
}

// Reads the provider states afresh on each call, so it can be repeated freely. query_ has to be
// made before showComparison, which looks up the diff provider with it.
void AssetSyncDetailPanel::refresh()
{
    pickPeer_->setVisible(!peer_);
    content_->setVisible(peer_.has_value());
    // watchedQuery_ has to go along with the subscription: if it stayed, choosing the same peer
    // again would find the queries equal, skip listen, and later diff results would not reach the
    // panel.
    if (!peer_) {
        diffWatch_.cancel();
        watchedQuery_.reset();
        return;
    }
    query_ = {peer_->peerId, spaceId_, language_, scope_.read(selectedAnalysisAssetSyncScopeProvider).state()};
    const AnalysisAssetSyncOperationState& running = scope_.read(lanAnalysisAssetSyncOperationProvider).state();
    const bool busy = running.isLoading;

    name_->setText(peer_->effectiveName());
    spaceChip_->setText(spaceId_);
    languageChip_->setText(language_);
    routeChip_->setText(peer_->address);
    compare_->setEnabled(!busy);
    pullCurrent_->setEnabled(!busy);
    // An eligibleCount_ of 0 switches off this pull alone; pulling from the shown peer does not
    // depend on the count.
    pullAll_->setEnabled(!busy && eligibleCount_ > 0);
    scopeChoice_->setChosen(static_cast<int>(query_.scope), !busy);
    policyChoice_->setChosen(static_cast<int>(running.policy), !busy);
    fitToWidth();
    showProgress(busy, running.lastEvent);

    // An empty watchedQuery_ differs from any query, so the first refresh with a peer subscribes.
    // Later ones, including those the diff itself causes, find it equal and keep the subscription;
    // a new peer, space, language or scope replaces it.
    if (watchedQuery_ != query_) {
        watchedQuery_ = query_;
        diffWatch_ = scope_.listen(lanAnalysisAssetSyncDiffProvider(query_), this, [this] { refresh(); });
    }
    showComparison(busy, running.policy);
}

// Shown while a sync runs and after one; made again only when what it tells changed.
void AssetSyncDetailPanel::showProgress(bool busy, const std::optional<AnalysisSyncEventView>& lastEvent)
{
    const bool shown = busy || lastEvent.has_value();
    const std::pair<bool, std::optional<AnalysisSyncEventView>> now{busy, lastEvent};
    // For example, {true, none} builds a panel, and a refresh caused by the diff compares equal
    // and leaves it alone. {true, event} differs, so the old panel is retired and, with progress_
    // now null, the next block builds another in the same call. {false, none} just removes it.
    if (progress_ != nullptr && (!shown || progressShown_ != now)) {
        progressHolder_->removeWidget(progress_);
        retireWidget(progress_);
        progress_ = nullptr;
        progressShown_.reset();
    }
    if (shown && progress_ == nullptr) {
        progress_ = syncProgressPanel(busy, lastEvent);
        progressHolder_->addWidget(progress_);
        progressShown_ = now;
    }
}

// The four flags exclude one another, so the ring, the failure, the all-alike hint and the groups
// never show together. The order of the tests matters: value() is read only after loading and
// failure are ruled out.
void AssetSyncDetailPanel::showComparison(bool busy, AnalysisAssetSyncPolicy policy)
{
    const auto& state = scope_.read(lanAnalysisAssetSyncDiffProvider(query_)).state();
    // A reload that still holds a value does not count as loading, so the earlier groups stay in
    // view during it. An error wins over a value still held.
    const bool loading = state.isLoading() && !state.hasValue();
    const bool failed = !loading && state.hasError();
    const bool clean = !loading && !failed && state.value().isClean();
    const bool groups = !loading && !failed && !clean;
    diffLoading_->setVisible(loading);
    diffFailed_->setVisible(failed);
    if (failed)
        diffFailed_->setMessage(publicErrorMessage(state.error()));
    clean_->setVisible(clean);
    remoteOnly_->setVisible(groups && !state.value().remoteOnly.isEmpty());
    modified_->setVisible(groups && !state.value().modified.isEmpty());
    localOnly_->setVisible(groups && !state.value().localOnly.isEmpty());
    // While another comparison is read the groups keep their tiles, out of sight, for its assets.
    if (!groups)
        return;
    const AnalysisAssetDiffView& view = state.value();
    remoteOnly_->setAssets(view.remoteOnly, busy, QStringLiteral("download"), t("text_analysis.asset_sync.pull_one", "拉取到本机"));
    modified_->setAssets(view.modified, busy, policyGlyph(policy), t("text_analysis.asset_sync.pull_by_policy", "按当前策略拉取"));
    localOnly_->setAssets(view.localOnly, busy);
}

} // namespace tolvane
