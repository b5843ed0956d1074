/*
 * Lets a peer on the local network be chosen and shows its detail, with the providers in scope_ as
 * the one source of state. User actions write to a provider, and the listeners set up in the
 * constructor bring the change back to the widgets: most go through refresh(), which picks the
 * page state, the prompt, the detail and the arrangement, while a change in the filtered list runs
 * showPeers() alone. The peer box and the detail panel exist once and are moved by arrange()
 * between a side-by-side and a stacked layout, so both layouts must be built before the first
 * refresh().
 */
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
#include "core/widgets/text/elided_label.h"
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

// The peer column's share of the tab's width and its limits: 0.32 gives 280 at a width of 875 and
// 360 at 1125.
constexpr double kSideFactor = 0.32;
constexpr double kSideMin = 280;
constexpr double kSideMax = 360;
constexpr int kGap = 16;

} // namespace

// A peer of the list: its name and address, its id and whether it is online; the peer chosen
// stands on a tinted ground, in a stronger type.
class SyncPeerTile : public TintedBox {
public:
    SyncPeerTile(std::function<void(const QString&)> onTap)
        : TintedBox(ColorFn([](const ThemeData&) { return QColor(Qt::transparent); }), 10)
    {
        // The id is read from peerId_ at the time of the tap, so the tile reports the peer last
        // given to setPeer() and needs no new handler when it is set again.
        card_ = new TappableCard([this, onTap = std::move(onTap)] { onTap(peerId_); });
        auto* row = rowLayout(card_, {12, 8, 12, 8}, 10);
        icon_ = glyphLabel(QStringLiteral("lan"), 20, onSurfaceVariant());
        row->addWidget(icon_);
        auto* column = columnLayout(2);
        name_ = themedElidedLabel(QString(), 1, styleLook(&TextTheme::bodyMedium, onSurface()));
        column->addWidget(name_);
        id_ = themedElidedLabel(QString(), 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        column->addWidget(id_);
        row->addLayout(column, 1);
        online_ = glyphLabel(QStringLiteral("circle"), 10, onSurfaceVariant());
        row->addWidget(online_);
        auto* wrap = columnLayout(this, {0, 0, 0, 0});
        wrap->addWidget(card_);
    }

    // Runs for each listed tile on every showPeers(), so the texts are simply set again, while
    // glyphs, fill and type are touched only when the online or selected state differs from what
    // is shown.
    void setPeer(const LanPeerInfo& peer, bool selected)
    {
        peerId_ = peer.peerId;
        card_->setObjectName(MCPDebugKeys::textAnalysisAssetSyncPeer(peer.peerId));
        name_->setText(peer.displayNameWithAddress());
        id_->setText(peer.peerId);
        if (shownOnline_ != peer.online) {
            // Copied into a local so that the colour function holds its own value; it may be
            // called after the reference to the peer has ended.
            const bool online = peer.online;
            shownOnline_ = online;
            setLabelGlyph(online_, QStringLiteral("circle"), [online](const ThemeData& theme) {
                return online ? statusVisualOf(theme).success : theme.colorScheme.onSurfaceVariant;
            });
        }
        // Everything below depends on the selection alone. Whatever must follow other changes of
        // the peer has to stand above this return.
        if (shownSelected_ == selected)
            return;
        shownSelected_ = selected;
        setFill(selected ? ColorFn([](const ThemeData& theme) { return theme.colorScheme.primaryContainer; })
                         : ColorFn([](const ThemeData&) { return QColor(Qt::transparent); }));
        setLabelGlyph(icon_, QStringLiteral("lan"),
            selected ? ColorFn([](const ThemeData& theme) { return theme.colorScheme.primary; }) : onSurfaceVariant());
        setThemedLook(name_, styleLook(selected ? &TextTheme::titleSmall : &TextTheme::bodyMedium, onSurface()));
    }

private:
    QString peerId_;
    TappableCard* card_;
    QLabel* icon_;
    ElidedLabel* name_;
    ElidedLabel* id_;
    QLabel* online_;
    // Both are empty until the first setPeer(). An empty optional differs from true and from
    // false, so the first call styles the tile whatever the peer's state.
    std::optional<bool> shownOnline_;
    std::optional<bool> shownSelected_;
};

LanAnalysisAssetSyncTab::LanAnalysisAssetSyncTab(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope),
      tiles_({.keyOf = [](const LanPeerInfo& peer) { return peer.peerId; },
          .make = [this](const LanPeerInfo&) {
              // A tap only writes the chosen id. The tile's look and the detail panel change when
              // the listener on that provider runs refresh().
              return new SyncPeerTile([this](const QString& id) { scope_.read(selectedAnalysisAssetSyncPeerProvider).setState(id); });
          }})
{
    setObjectName(QStringLiteral("text_analysis_asset_sync_tab"));
    auto* outer = columnLayout(this, {kGap, kGap, kGap, kGap});
    loading_ = new CircularProgress(28, 3, schemeColorOf(&ColorScheme::primary));
    outer->addWidget(loading_, 0, Qt::AlignCenter);
    // Made with an empty message; refresh() fills it in from the error when reading the config has
    // failed.
    configFailed_ = new SyncHint(QStringLiteral("error_outline"), t("text_analysis.asset_sync.config_failed", "局域网配置读取失败"), QString());
    outer->addWidget(configFailed_);
    buildPeerBox();
    detail_ = new AssetSyncDetailPanel(scope_);
    // body_ must exist before buildArrangements(), which lays both arrangements out inside it. The
    // peer box and the detail panel are not placed there yet; the first arrange() does that.
    body_ = new QWidget;
    buildArrangements();
    outer->addWidget(body_, 1);

    // One handler serves all of these, since refresh() reads every value anew and does not need to
    // know which one changed.
    for (const ProviderBase* watched : std::initializer_list<const ProviderBase*>{&lanShareConfigProvider,
             &analysisAssetSyncPeersProvider, &selectedAnalysisAssetSyncPeerProvider, &activeSpaceIdProvider, &selectedLanguageProvider}) {
        watches_.push_back(scope_.listen(*watched, this, [this] { refresh(); }));
    }
    // Typing only refilters the list, so the search field keeps its focus.
    watches_.push_back(scope_.listen(filteredAnalysisAssetSyncPeersProvider, this, [this] { showPeers(); }));
    // Held while the tab is there: they go (and start afresh) on the turn after the tab, which
    // writes nothing as it goes.
    watches_.push_back(scope_.hold(analysisAssetSyncPeerSearchProvider, this));
    watches_.push_back(scope_.hold(selectedAnalysisAssetSyncScopeProvider, this));
    // Sets the widgets from the present state, without waiting for a first change.
    refresh();
}

// Defined here, where SyncPeerTile is a complete type; the header only declares it by name.
LanAnalysisAssetSyncTab::~LanAnalysisAssetSyncTab() = default;

// The peers' column: its heading and refresh, the search, the LAN set-up prompt, then the peers
// or why there are none.
void LanAnalysisAssetSyncTab::buildPeerBox()
{
    peerBox_ = new TintedBox(ColorFn([](const ThemeData& theme) { return theme.colorScheme.surface; }), 12, nullptr,
        ColorFn([](const ThemeData& theme) { return theme.colorScheme.outlineVariant; }));
    auto* peerColumn = columnLayout(peerBox_, {12, 12, 12, 12}, 8);
    auto* header = new QHBoxLayout;
    header->addWidget(themedLabel(t("text_analysis.asset_sync.peers", "可同步节点"), styleLook(&TextTheme::titleSmall, onSurface())), 1);
    QToolButton* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        t("common.refresh", "刷新"), QStringLiteral("text_analysis_asset_sync_refresh"));
    // Asks for both the settings and the peers again: the config provider is invalidated, and the
    // peers' refresh runs as a guarded task that the click does not wait for.
    connect(refresh, &QToolButton::clicked, this, [this] {
        scope_.invalidate(lanShareConfigProvider);
        launchGuarded(scope_.read(lanPeersProvider).refresh());
    });
    header->addWidget(refresh);
    peerColumn->addLayout(header);
    // Starts from the stored search text, and the signal is connected only further down, so
    // building the field writes nothing back.
    search_ = new QLineEdit(scope_.read(analysisAssetSyncPeerSearchProvider).state());
    search_->setObjectName(QStringLiteral("text_analysis_asset_sync_peer_search"));
    search_->setPlaceholderText(t("text_analysis.asset_sync.search", "搜索节点"));
    search_->setClearButtonEnabled(true);
    addSearchLens(search_, 18);
    connect(search_, &QLineEdit::textChanged, this,
        [this](const QString& text) { scope_.read(analysisAssetSyncPeerSearchProvider).setState(text); });
    peerColumn->addWidget(search_);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    peerColumn->addWidget(divider);
    // Stays empty until showPrompt() puts the prompt in. Its own layout keeps the prompt's place
    // between the divider and the peers each time it is replaced.
    promptHolder_ = columnLayout({0, 0, 0, 0}, 0);
    peerColumn->addLayout(promptHolder_);
    // The two hints take rows 0 and 1 for good, shown or hidden, and the tiles follow from row 2.
    // showPeers() passes that 2 on, so another fixed row here means changing it there.
    peerRows_ = columnLayout(4);
    noPeers_ = new SyncHint(QStringLiteral("hub"), t("text_analysis.asset_sync.no_peers", "没有可同步节点"),
        t("text_analysis.asset_sync.no_peers_hint", "需要对端在线、使用相同 LAN 密码，并开放当前 space 的分析资产同步能力。"));
    peerRows_->addWidget(noPeers_);
    noMatch_ = new SyncHint(QStringLiteral("search_off"), t("text_analysis.asset_sync.no_match", "没有匹配节点"),
        t("text_analysis.asset_sync.no_match_hint", "可按节点备注、机器昵称、IP 或 ID 搜索。"));
    peerRows_->addWidget(noMatch_);
    peerColumn->addLayout(peerRows_);
    peerColumn->addStretch(1);
}

// Both arrangements, built once; arrange() puts the peers and the detail in the one the width
// calls for.
void LanAnalysisAssetSyncTab::buildArrangements()
{
    auto* holder = columnLayout(body_, {0, 0, 0, 0}, 0);
    sideBySideBox_ = new QWidget;
    auto* row = rowLayout(sideBySideBox_, {0, 0, 0, 0}, kGap);
    peersScroll_ = framelessScrollArea();
    row->addWidget(peersScroll_);
    detailScroll_ = framelessScrollArea();
    row->addWidget(detailScroll_, 1);
    holder->addWidget(sideBySideBox_);
    auto* stacked = new QWidget;
    stackedColumn_ = columnLayout(stacked, {0, 0, 0, 0}, kGap);
    stackedScroll_ = framelessScrollArea();
    stackedScroll_->setWidget(stacked);
    holder->addWidget(stackedScroll_);
}

// An id that is empty or only blanks becomes "public", and blanks around an id are dropped: " team
// " gives "team".
QString LanAnalysisAssetSyncTab::spaceId() const
{
    const QString id = scope_.read(activeSpaceIdProvider).trimmed();
    return id.isEmpty() ? QStringLiteral("public") : id;
}

QString LanAnalysisAssetSyncTab::language() const
{
    return scope_.read(selectedLanguageProvider).state();
}

// Shows one of three faces: the spinner, the failure hint or the body. The first two apply only
// while the config has no value, so a reload or an error that leaves an earlier value in place
// keeps the body on screen.
void LanAnalysisAssetSyncTab::refresh()
{
    const auto& config = scope_.read(lanShareConfigProvider).state();
    const bool loading = config.isLoading() && !config.hasValue();
    const bool failed = !loading && config.hasError() && !config.hasValue();
    loading_->setVisible(loading);
    configFailed_->setVisible(failed);
    body_->setVisible(!loading && !failed);
    if (failed)
        configFailed_->setMessage(publicErrorMessage(config.error()));
    // config.value() is read further down, so the states without a value must leave here. The
    // prompt, detail and tiles keep what they last showed.
    if (loading || failed)
        return;

    // The selection follows the eligible peers, never the filtered ones.
    const QList<LanPeerInfo> eligible = scope_.read(analysisAssetSyncPeersProvider);
    const QString stored = scope_.read(selectedAnalysisAssetSyncPeerProvider).state();
    std::optional<LanPeerInfo> selected;
    for (const LanPeerInfo& peer : eligible) {
        if (peer.peerId == stored)
            selected = peer;
    }
    // The stored id matched nobody. With "b" stored and "a" and "c" eligible, "a" is taken. With
    // no eligible peer the selection stays empty and the stored id is left alone, so that peer is
    // found again if it returns.
    if (!selected && !eligible.isEmpty())
        selected = eligible.front();
    if (selected && selected->peerId != stored) {
        // Written on a later turn of the event loop, because refresh() may itself be running as a
        // listener of this provider. The write leads back to refresh(), where the stored id now
        // matches and nothing more is queued. With the tab as context, the timer's call is dropped
        // if the tab goes first.
        QTimer::singleShot(0, this, [this, id = selected->peerId] {
            scope_.read(selectedAnalysisAssetSyncPeerProvider).setState(id);
        });
    }

    search_->setVisible(!eligible.isEmpty());
    const LanGlobalConfig& lan = config.value();
    showPrompt({.hasPassword = lan.hasPassword, .lanEnabled = lan.enabled, .capabilityEnabled = lan.shareAnalysisAssetSync,
        .capabilityLabel = t("text_analysis.asset_sync.feature", "分析资产同步"),
        .scopeLabel = t("text_analysis.asset_sync.feature_scope", "已授权的当前 space")});
    // The detail gets the peer picked above, even when its id is not stored yet; the tiles go by
    // the stored id and catch up after the queued write.
    detail_->show(selected, spaceId(), language(), eligible.size());
    arrange();
    showPeers();
}

// The prompt says what the LAN settings lack; made again only when they changed.
void LanAnalysisAssetSyncTab::showPrompt(const LanSetupPrompt::Settings& settings)
{
    // Compares field by field, so a field added to the settings must be added here too, or a
    // change in it alone would leave the old prompt standing.
    const auto same = [&settings](const LanSetupPrompt::Settings& shown) {
        return shown.hasPassword == settings.hasPassword && shown.lanEnabled == settings.lanEnabled
            && shown.capabilityEnabled == settings.capabilityEnabled && shown.capabilityLabel == settings.capabilityLabel
            && shown.scopeLabel == settings.scopeLabel;
    };
    if (prompt_ != nullptr && promptShown_ && same(*promptShown_))
        return;
    if (prompt_ != nullptr) {
        // The old prompt leaves the layout before the new one is added, so the holder has at most
        // one.
        promptHolder_->removeWidget(prompt_);
        retireWidget(prompt_);
    }
    promptShown_ = settings;
    prompt_ = new LanSetupPrompt(settings, [this](LanSetupPromptAction action) {
        // A coroutine's parameters are kept in its frame, but a lambda's captures stay in the
        // lambda object, which is gone once this handler returns. So run captures nothing and gets
        // all it needs as arguments. The container comes by reference and must outlive the task;
        // the tab is held by a QPointer, which turns null if it is destroyed.
        auto run = [](QPointer<LanAnalysisAssetSyncTab> self, ProviderContainer& scope, LanSetupPromptAction action) -> QCoro::Task<void> {
            // Read when it is used: the holder may be rebuilt while the password dialog is open.
            if (action == LanSetupPromptAction::setPassword) {
                const std::optional<QString> password = co_await LanPasswordDialog::show(self);
                // A dialog that gives back no password, or an empty one, changes nothing. After
                // the wait only scope is used, not the tab.
                if (password && !password->isEmpty()) {
                    auto saving = scope.read(lanShareConfigProvider).setPassword(*password);
                    co_await std::move(saving);
                }
            } else if (action == LanSetupPromptAction::enableLan) {
                auto enabling = scope.read(lanShareConfigProvider).toggle(QStringLiteral("enabled"), true);
                co_await std::move(enabling);
            } else {
                // Every action other than the two above ends here, so a new one needs its own
                // branch, or it would switch on asset sharing.
                auto sharing = scope.read(lanShareConfigProvider).toggle(QStringLiteral("share_analysis_asset_sync"), true);
                co_await std::move(sharing);
            }
        };
        launchGuarded(run(QPointer<LanAnalysisAssetSyncTab>(this), scope_, action));
    });
    promptHolder_->addWidget(prompt_);
}

void LanAnalysisAssetSyncTab::showPeers()
{
    const QList<LanPeerInfo> eligible = scope_.read(analysisAssetSyncPeersProvider);
    // The filtered list is not read when nobody is eligible. That keeps the two hints apart: no
    // eligible peers shows the first, while three eligible and none matching the search shows the
    // second.
    const QList<LanPeerInfo> listed = eligible.isEmpty() ? QList<LanPeerInfo>() : scope_.read(filteredAnalysisAssetSyncPeersProvider);
    const QString selected = scope_.read(selectedAnalysisAssetSyncPeerProvider).state();
    noPeers_->setVisible(eligible.isEmpty());
    noMatch_->setVisible(!eligible.isEmpty() && listed.isEmpty());
    // The loop pairs tiles and peers by position, so it relies on sync() giving one tile for each
    // listed peer, in the same order.
    const QList<SyncPeerTile*>& tiles = tiles_.sync(listed);
    for (int row = 0; row < tiles.size(); ++row)
        tiles.at(row)->setPeer(listed.at(row), listed.at(row).peerId == selected);
    placeInOrder(peerRows_, tiles, 2);
}

// Called on every resize and every refresh(), so it must be cheap when nothing changes: the
// widgets move only when the arrangement switches.
void LanAnalysisAssetSyncTab::arrange()
{
    const bool side = AppLayoutConstraints::canUseToolSidePanel(width(), kGap, kSideMax, kSideMin, kSideFactor);
    // Set before the early return, so the column follows the width while the tab stays side by
    // side. At a width of 1000 the factor gives 320, which lies within the limits.
    if (side)
        peersScroll_->setFixedWidth(int(AppLayoutConstraints::proportionalWidth(width(), kSideFactor, kSideMax, kSideMin)));
    // sideBySide_ is empty at first and so differs from either answer; the first call therefore
    // always places the two widgets.
    if (sideBySide_ == side)
        return;
    sideBySide_ = side;
    sideBySideBox_->setVisible(side);
    stackedScroll_->setVisible(!side);
    if (side) {
        // On the first call neither widget is in the stacked column yet, and removing them has no
        // effect. setWidget() then hands each one to its scroll area.
        stackedColumn_->removeWidget(peerBox_);
        stackedColumn_->removeWidget(detail_);
        peersScroll_->setWidget(peerBox_);
        detailScroll_->setWidget(detail_);
        return;
    }
    // Taken out of their scrolls, which would delete them with the next widget set.
    QWidget* peers = peersScroll_->takeWidget();
    QWidget* detail = detailScroll_->takeWidget();
    // takeWidget() gives null when the scroll area holds nothing, as on a first call that is
    // already narrow; the member pointers serve then.
    stackedColumn_->addWidget(peers != nullptr ? peers : peerBox_);
    stackedColumn_->addWidget(detail != nullptr ? detail : static_cast<QWidget*>(detail_));
}

void LanAnalysisAssetSyncTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The widget already has its new size when this event arrives, so arrange() can go by width().
    arrange();
}

} // namespace tolvane
