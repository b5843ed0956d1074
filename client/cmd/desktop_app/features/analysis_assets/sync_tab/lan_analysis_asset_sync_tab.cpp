#include "features/analysis_assets/sync_tab/lan_analysis_asset_sync_tab.h"

#include "features/analysis_assets/state/dictionary_query_providers.h"
#include "features/analysis_assets/state/lan_analysis_asset_sync_providers.h"
#include "features/analysis_assets/sync_tab/asset_sync_detail_panel.h"
#include "features/analysis_assets/sync_tab/asset_sync_parts.h"
#include "features/lan_share/state/lan_share_providers.h"
#include "features/lan_share/presentation/common/lan_password_dialog.h"
#include "features/lan_share/presentation/common/lan_setup_prompt.h"
#include "features/lan_share/state/network_settings_providers.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/async/guarded_launch.h"
#include "core/i18n/tr_literal.h"
#include "core/layout/app_layout_constraints.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/tappable_card.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/input/search_lens.h"
#include "core/workspace/active_space_providers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kSideFactor = 0.32;
constexpr double kSideMin = 280;
constexpr double kSideMax = 360;
constexpr int kGap = 16;

QScrollArea* scrolling(QWidget* content)
{
    auto* scroll = framelessScrollArea();
    scroll->setWidget(content);
    return scroll;
}

QWidget* peerTile(const LanPeerInfo& peer, bool selected, std::function<void()> onTap)
{
    auto* card = new TappableCard(std::move(onTap));
    card->setObjectName(MCPDebugKeys::textAnalysisAssetSyncPeer(peer.peerId));
    auto* row = rowLayout(card, {12, 8, 12, 8}, 10);
    ColorFn iconColor = selected ? ColorFn([](const ThemeData& theme) { return theme.colorScheme.primary; }) : onSurfaceVariant();
    row->addWidget(glyphLabel(QStringLiteral("lan"), 20, iconColor));
    auto* column = columnLayout(2);
    ElidedLabel* name = themedElidedLabel(peer.displayNameWithAddress(), 1,
        styleLook(selected ? &TextTheme::titleSmall : &TextTheme::bodyMedium, onSurface()));
    column->addWidget(name);
    column->addWidget(themedElidedLabel(peer.peerId, 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    row->addLayout(column, 1);
    const bool online = peer.online;
    row->addWidget(glyphLabel(QStringLiteral("circle"), 10, [online](const ThemeData& theme) {
        return online ? statusVisualOf(theme).success : theme.colorScheme.onSurfaceVariant;
    }));
    if (!selected)
        return card;
    auto* tinted = new TintedBox(ColorFn([](const ThemeData& theme) { return theme.colorScheme.primaryContainer; }), 10);
    auto* wrap = columnLayout(tinted, {0, 0, 0, 0});
    wrap->addWidget(card);
    return tinted;
}

} // namespace

LanAnalysisAssetSyncTab::LanAnalysisAssetSyncTab(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("text_analysis_asset_sync_tab"));
    outer_ = columnLayout(this, {kGap, kGap, kGap, kGap});
    for (const ProviderBase* watched : std::initializer_list<const ProviderBase*>{&lanShareConfigProvider,
             &analysisAssetSyncPeersProvider, &selectedAnalysisAssetSyncPeerProvider, &activeSpaceIdProvider, &selectedLanguageProvider}) {
        watches_.push_back(scope_.listen(*watched, this, [this] { rebuild(); }));
    }
    // Typing only refilters the list, so the search field keeps its focus.
    watches_.push_back(scope_.listen(filteredAnalysisAssetSyncPeersProvider, this, [this] { rebuildPeers(); }));
    // Held while the tab is there, its detail panel rebuilt or not: they go (and start afresh) on
    // the turn after the tab, which writes nothing as it goes.
    watches_.push_back(scope_.hold(analysisAssetSyncPeerSearchProvider, this));
    watches_.push_back(scope_.hold(selectedAnalysisAssetSyncScopeProvider, this));
    rebuild();
}

QString LanAnalysisAssetSyncTab::spaceId() const
{
    const QString id = scope_.read(activeSpaceIdProvider).trimmed();
    return id.isEmpty() ? QStringLiteral("public") : id;
}

QString LanAnalysisAssetSyncTab::language() const
{
    return scope_.read(selectedLanguageProvider).state();
}

void LanAnalysisAssetSyncTab::rebuild()
{
    clearLayout(outer_);
    body_ = nullptr;
    peerBox_ = nullptr;
    detail_ = nullptr;
    search_ = nullptr;
    const auto& config = scope_.read(lanShareConfigProvider).state();
    if (config.isLoading() && !config.hasValue()) {
        outer_->addWidget(new CircularProgress(28, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignCenter);
        return;
    }
    if (config.hasError() && !config.hasValue()) {
        outer_->addWidget(syncEmptyHint(QStringLiteral("error_outline"),
            t("text_analysis.asset_sync.config_failed", "局域网配置读取失败"), publicErrorMessage(config.error())));
        return;
    }

    // The selection follows the eligible peers, never the filtered ones.
    const QList<LanPeerInfo> eligible = scope_.read(analysisAssetSyncPeersProvider);
    const QString stored = scope_.read(selectedAnalysisAssetSyncPeerProvider).state();
    std::optional<LanPeerInfo> selected;
    for (const LanPeerInfo& peer : eligible) {
        if (peer.peerId == stored)
            selected = peer;
    }
    if (!selected && !eligible.isEmpty())
        selected = eligible.front();
    if (selected && selected->peerId != stored) {
        QTimer::singleShot(0, this, [this, id = selected->peerId] {
            scope_.read(selectedAnalysisAssetSyncPeerProvider).setState(id);
        });
    }

    peerBox_ = new TintedBox(ColorFn([](const ThemeData& theme) { return theme.colorScheme.surface; }), 12, nullptr,
        ColorFn([](const ThemeData& theme) { return theme.colorScheme.outlineVariant; }));
    auto* peerColumn = columnLayout(peerBox_, {12, 12, 12, 12}, 8);
    auto* header = new QHBoxLayout;
    header->addWidget(themedLabel(t("text_analysis.asset_sync.peers", "可同步节点"),
                          styleLook(&TextTheme::titleSmall, onSurface())),
        1);
    QToolButton* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        t("common.refresh", "刷新"), QStringLiteral("text_analysis_asset_sync_refresh"));
    connect(refresh, &QToolButton::clicked, this, [this] {
        scope_.invalidate(lanShareConfigProvider);
        launchGuarded(scope_.read(lanPeersProvider).refresh());
    });
    header->addWidget(refresh);
    peerColumn->addLayout(header);
    if (!eligible.isEmpty()) {
        search_ = new QLineEdit(scope_.read(analysisAssetSyncPeerSearchProvider).state());
        search_->setObjectName(QStringLiteral("text_analysis_asset_sync_peer_search"));
        search_->setPlaceholderText(t("text_analysis.asset_sync.search", "搜索节点"));
        search_->setClearButtonEnabled(true);
        addSearchLens(search_, 18);
        connect(search_, &QLineEdit::textChanged, this,
            [this](const QString& text) { scope_.read(analysisAssetSyncPeerSearchProvider).setState(text); });
        peerColumn->addWidget(search_);
    }
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    peerColumn->addWidget(divider);
    const LanGlobalConfig& lan = config.value();
    peerColumn->addWidget(new LanSetupPrompt(
        {.hasPassword = lan.hasPassword, .lanEnabled = lan.enabled, .capabilityEnabled = lan.shareAnalysisAssetSync,
            .capabilityLabel = t("text_analysis.asset_sync.feature", "分析资产同步"),
            .scopeLabel = t("text_analysis.asset_sync.feature_scope", "已授权的当前 space")},
        [this](LanSetupPromptAction action) {
            auto run = [](QPointer<LanAnalysisAssetSyncTab> self, ProviderContainer& scope,
                           LanSetupPromptAction action) -> QCoro::Task<void> {
                // Read when it is used: the holder may be rebuilt while the password dialog is open.
                if (action == LanSetupPromptAction::setPassword) {
                    const std::optional<QString> password = co_await LanPasswordDialog::show(self);
                    if (password && !password->isEmpty()) {
                        auto saving = scope.read(lanShareConfigProvider).setPassword(*password);
                        co_await std::move(saving);
                    }
                } else if (action == LanSetupPromptAction::enableLan) {
                    auto enabling = scope.read(lanShareConfigProvider).toggle(QStringLiteral("enabled"), true);
                    co_await std::move(enabling);
                } else {
                    auto sharing = scope.read(lanShareConfigProvider).toggle(QStringLiteral("share_analysis_asset_sync"), true);
                    co_await std::move(sharing);
                }
            };
            launchGuarded(run(QPointer<LanAnalysisAssetSyncTab>(this), scope_, action));
        }));
    peerRows_ = columnLayout(4);
    peerColumn->addLayout(peerRows_);
    peerColumn->addStretch(1);

    detail_ = new AssetSyncDetailPanel(scope_);
    detail_->show(selected, spaceId(), language(), eligible.size());

    body_ = new QWidget;
    outer_->addWidget(body_, 1);
    sideBySide_ = AppLayoutConstraints::canUseToolSidePanel(width(), kGap, kSideMax, kSideMin, kSideFactor);
    arrange();
    rebuildPeers();
}

void LanAnalysisAssetSyncTab::arrange()
{
    if (!body_)
        return;
    delete body_->layout();
    if (sideBySide_) {
        auto* row = rowLayout(body_, {0, 0, 0, 0}, kGap);
        QScrollArea* left = scrolling(peerBox_);
        left->setFixedWidth(int(AppLayoutConstraints::proportionalWidth(width(), kSideFactor, kSideMax, kSideMin)));
        row->addWidget(left);
        row->addWidget(scrolling(detail_), 1);
        bodyLayout_ = row;
        return;
    }
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, kGap);
    column->addWidget(peerBox_);
    column->addWidget(detail_);
    auto* single = columnLayout(body_, {0, 0, 0, 0});
    single->addWidget(scrolling(content));
    bodyLayout_ = single;
}

void LanAnalysisAssetSyncTab::rebuildPeers()
{
    if (!peerRows_ || !peerBox_)
        return;
    clearLayout(peerRows_);
    const QList<LanPeerInfo> eligible = scope_.read(analysisAssetSyncPeersProvider);
    const QList<LanPeerInfo> listed = scope_.read(filteredAnalysisAssetSyncPeersProvider);
    const QString selected = scope_.read(selectedAnalysisAssetSyncPeerProvider).state();
    if (eligible.isEmpty()) {
        peerRows_->addWidget(syncEmptyHint(QStringLiteral("hub"), t("text_analysis.asset_sync.no_peers", "没有可同步节点"),
            t("text_analysis.asset_sync.no_peers_hint",
                "需要对端在线、使用相同 LAN 密码，并开放当前 space 的分析资产同步能力。")));
        return;
    }
    if (listed.isEmpty()) {
        peerRows_->addWidget(syncEmptyHint(QStringLiteral("search_off"),
            t("text_analysis.asset_sync.no_match", "没有匹配节点"),
            t("text_analysis.asset_sync.no_match_hint", "可按节点备注、机器昵称、IP 或 ID 搜索。")));
        return;
    }
    for (const LanPeerInfo& peer : listed) {
        peerRows_->addWidget(peerTile(peer, peer.peerId == selected, [this, id = peer.peerId] {
            scope_.read(selectedAnalysisAssetSyncPeerProvider).setState(id);
        }));
    }
}

void LanAnalysisAssetSyncTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool side = AppLayoutConstraints::canUseToolSidePanel(width(), kGap, kSideMax, kSideMin, kSideFactor);
    if (side != sideBySide_ && body_) {
        sideBySide_ = side;
        QTimer::singleShot(0, this, [this] { rebuild(); });
    }
}

} // namespace tolvane
