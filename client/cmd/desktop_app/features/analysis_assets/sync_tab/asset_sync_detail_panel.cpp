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
#include "core/widgets/cards/tinted_box.h"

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
    column_ = columnLayout(this, {0, 0, 0, 0}, 12);
    operationWatch_ = scope_.listen(lanAnalysisAssetSyncOperationProvider, this, [this] { rebuild(); });
    scopeWatch_ = scope_.listen(selectedAnalysisAssetSyncScopeProvider, this, [this] { rebuild(); });
}

void AssetSyncDetailPanel::show(std::optional<LanPeerInfo> peer, QString spaceId, QString language, int eligibleCount)
{
    peer_ = std::move(peer);
    spaceId_ = std::move(spaceId);
    language_ = std::move(language);
    eligibleCount_ = eligibleCount;
    rebuild();
}

void AssetSyncDetailPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitToWidth();
}

void AssetSyncDetailPanel::fitToWidth()
{
    constexpr int kNarrowWidth = 720;
    const auto direction = width() < kNarrowWidth ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (header_ != nullptr)
        header_->setDirection(direction);
    if (selectors_ != nullptr)
        selectors_->setDirection(direction);
}

void AssetSyncDetailPanel::rebuild()
{
    clearLayout(column_);
    header_ = nullptr;
    selectors_ = nullptr;
    diffWatch_.cancel();
    if (!peer_) {
        column_->addWidget(syncEmptyHint(QStringLiteral("sync_disabled"),
            t("text_analysis.asset_sync.pick_peer", "选择一个节点"),
            t("text_analysis.asset_sync.pick_peer_hint", "同一 space 的在线节点会显示在左侧。")));
        column_->addStretch(1);
        return;
    }
    const AnalysisAssetSyncScope scope = scope_.read(selectedAnalysisAssetSyncScopeProvider).state();
    const LanAnalysisAssetSyncDiffQuery query{peer_->peerId, spaceId_, language_, scope};
    auto& operation = scope_.read(lanAnalysisAssetSyncOperationProvider);
    const AnalysisAssetSyncOperationState& running = operation.state();
    const bool busy = running.isLoading;

    // Header: name and chips, then the actions.
    auto* header = new QBoxLayout(QBoxLayout::LeftToRight);
    header_ = header;
    auto* title = new QVBoxLayout;
    QLabel* name = themedLabel(peer_->effectiveName(), styleLook(&TextTheme::titleMedium, onSurface()));
    name->setTextFormat(Qt::PlainText);
    title->addWidget(name);
    auto* chips = new QWidget;
    chips->setMaximumWidth(520);
    auto* flow = new FlowLayout(6, 6, chips);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(syncMetaChip(QStringLiteral("workspaces"), spaceId_));
    flow->addWidget(syncMetaChip(QStringLiteral("language"), language_));
    flow->addWidget(syncMetaChip(QStringLiteral("route"), peer_->address));
    title->addWidget(chips);
    header->addLayout(title, 1);
    auto* actions = rowLayout(8);
    QToolButton* compare = appIconButton(IconButtonVariant::standard, QStringLiteral("compare_arrows"),
        t("text_analysis.asset_sync.compare", "重新对比"), QStringLiteral("text_analysis_asset_sync_compare"));
    compare->setEnabled(!busy);
    connect(compare, &QToolButton::clicked, this,
        [this, query] { scope_.read(lanAnalysisAssetSyncDiffProvider(query)).refresh(); });
    actions->addWidget(compare, 0, Qt::AlignTop);
    QPushButton* pullCurrent = appButton(ButtonVariant::filled, t("text_analysis.asset_sync.pull_current", "拉取当前节点"),
        QStringLiteral("text_analysis_asset_sync_pull_current"));
    setButtonGlyph(pullCurrent, QStringLiteral("download"));
    pullCurrent->setEnabled(!busy);
    connect(pullCurrent, &QPushButton::clicked, this, [this, query] {
        scope_.read(lanAnalysisAssetSyncOperationProvider)
            .syncPeers({query.language, {query.peerId}, query.scope, query.spaceId, false});
    });
    actions->addWidget(pullCurrent, 0, Qt::AlignTop);
    QPushButton* pullAll = appButton(ButtonVariant::outlined, t("text_analysis.asset_sync.pull_all", "从全部拉取"),
        QStringLiteral("text_analysis_asset_sync_pull_all"));
    setButtonGlyph(pullAll, QStringLiteral("hub"));
    pullAll->setEnabled(!busy && eligibleCount_ > 0);
    connect(pullAll, &QPushButton::clicked, this, [this, query] {
        scope_.read(lanAnalysisAssetSyncOperationProvider).syncPeers({query.language, {}, query.scope, query.spaceId, true});
    });
    actions->addWidget(pullAll, 0, Qt::AlignTop);
    actions->addStretch(1);
    header->addLayout(actions);
    column_->addLayout(header);

    auto* selectors = new QBoxLayout(QBoxLayout::LeftToRight);
    selectors_ = selectors;
    selectors->setSpacing(12);
    std::function<void(AnalysisAssetSyncScope)> onScope;
    std::function<void(AnalysisAssetSyncPolicy)> onPolicy;
    if (!busy) {
        onScope = [this](AnalysisAssetSyncScope next) { scope_.read(selectedAnalysisAssetSyncScopeProvider).setState(next); };
        onPolicy = [this](AnalysisAssetSyncPolicy next) { scope_.read(lanAnalysisAssetSyncOperationProvider).setPolicy(next); };
    }
    selectors->addWidget(syncScopeSelector(scope, onScope), 1);
    selectors->addWidget(syncPolicySelector(running.policy, onPolicy), 1);
    column_->addLayout(selectors);
    fitToWidth();
    if (busy || running.lastEvent)
        column_->addWidget(syncProgressPanel(busy, running.lastEvent));

    // The comparison.
    auto& diff = scope_.read(lanAnalysisAssetSyncDiffProvider(query));
    // Deferred: the rebuild replaces this very subscription.
    diffWatch_ = scope_.listen(lanAnalysisAssetSyncDiffProvider(query), this,
        [this] { QTimer::singleShot(0, this, [this] { rebuild(); }); });
    const auto& state = diff.state();
    if (state.isLoading() && !state.hasValue()) {
        column_->addWidget(new CircularProgress(24, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignHCenter);
    } else if (state.hasError()) {
        column_->addWidget(syncEmptyHint(QStringLiteral("error_outline"),
            t("text_analysis.asset_sync.diff_failed", "同步状态读取失败"), publicErrorMessage(state.error())));
    } else if (state.value().isClean()) {
        column_->addWidget(syncEmptyHint(QStringLiteral("check_circle"), t("text_analysis.asset_sync.clean", "两端已一致"),
            t("text_analysis.asset_sync.clean_hint", "当前语言的分析资产没有差异。")));
    } else {
        const AnalysisAssetDiffView& view = state.value();
        auto pull = [this, query](const AnalysisAssetManifestView& asset) {
            launchGuarded(scope_.read(lanAnalysisAssetSyncOperationProvider).pull(query, asset));
        };
        if (!view.remoteOnly.isEmpty()) {
            column_->addWidget(syncAssetSection(t("text_analysis.asset_sync.remote_only", "仅远端存在"),
                t("text_analysis.asset_sync.remote_only_hint", "拉取后会新增到本机当前 space。"), view.remoteOnly, busy,
                AssetSectionAction{QStringLiteral("download"), t("text_analysis.asset_sync.pull_one", "拉取到本机"), pull}));
        }
        if (!view.modified.isEmpty()) {
            column_->addWidget(syncAssetSection(t("text_analysis.asset_sync.modified", "两端已修改"),
                t("text_analysis.asset_sync.modified_hint", "两端同时变化，将按当前冲突策略处理。"), view.modified, busy,
                AssetSectionAction{policyGlyph(running.policy),
                    t("text_analysis.asset_sync.pull_by_policy", "按当前策略拉取"), pull}));
        }
        if (!view.localOnly.isEmpty()) {
            column_->addWidget(syncAssetSection(t("text_analysis.asset_sync.local_only", "仅本机存在"),
                t("text_analysis.asset_sync.local_only_hint", "pull-only 同步不会写入远端，这些资产会保留在本机。"),
                view.localOnly, busy, std::nullopt));
        }
    }
    column_->addStretch(1);
}

} // namespace tolvane
