/*
 * Shows the network settings as one of three parts, loading, failure or the rows, and keeps them
 * in step with the LAN configuration, the shares, the active space and the sign-in. Every watched
 * change runs showState, which picks the part and lets showConfig write the current values into
 * rows that are built once. User edits go the other way: a handler asks in a dialog if needed,
 * then calls the configuration notifier, and the rows follow from its new state. The dialog
 * handlers are coroutines, so they check that the section still exists before touching it again.
 */
#include "features/network_settings/presentation/network_settings_section.h"

#include "features/lan_share/presentation/common/lan_security_notice_card.h"
#include "features/network_settings/presentation/connection_settings_dialogs.h"
#include "features/network_settings/presentation/lan_capabilities_card.h"
#include "features/lan_share/presentation/common/lan_password_dialog.h"
#include "features/network_settings/presentation/lan_share_paths_for_settings.h"
#include "features/network_settings/presentation/network_settings_dialogs.h"
#include "features/network_settings/presentation/p2p_download_policy_dialog.h"
#include "features/network_settings/presentation/p2p_transfer_audit_dialog.h"
#include "features/network_settings/presentation/relay_status_tile.h"
#include "features/lan_share/state/network_settings_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr_literal.h"
#include "core/router/route_sources.h"
#include "core/services/public_error_message.h"
#include "core/settings_rows/settings_section_builder.h"
#include "core/settings_rows/settings_state_part.h"
#include "core/settings_rows/settings_tile.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/focus/focus_order.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/semantic_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/workspace/active_space_providers.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Left inset of the divider above the paid-model switch, which sets that row apart as a sub-option
// of compute sharing.
constexpr int kIndentedDivider = 56;
constexpr int kLoadingPadding = 16;
// Over the settings page, so that back returns to the row.
constexpr char kLocalSharesLocation[] = "/settings/lan?page=local-shares";
constexpr char kAccessControlLocation[] = "/settings/lan?page=access-control";
constexpr char kPeersLocation[] = "/settings/lan";
// A row's value that is set reads muted; an unset one in the warning colour.
void setTone(SettingsTile* tile, bool warning)
{
    // The lambda is wrapped in ColorFn because both branches of the conditional need a common
    // type.
    tile->setSubtitleColor(warning ? ColorFn([](const ThemeData& t) { return statusVisualOf(t).warning; })
                                   : semanticColorOf(&SemanticColors::textSecondary));
}

// The owner is the context of the connection, so the handler is dropped once the owner is
// destroyed, even if it captured a pointer to it.
QPushButton* textButton(const QString& label, const QString& key, std::function<void()> onClick, QWidget* owner)
{
    QPushButton* button = appButton(ButtonVariant::text, label, key);
    QObject::connect(button, &QPushButton::clicked, owner, std::move(onClick));
    return button;
}

// The inset and the line share one widget, so a single setVisible call hides both.
QWidget* indentedDivider()
{
    auto* holder = new QWidget;
    auto* row = rowLayout(holder, {kIndentedDivider, 0, 0, 0});
    row->addWidget(settingsDivider());
    return holder;
}

// The share paths as the local shares row tells them.
QString sharesText(const AsyncValue<QList<SharedPathInfo>>& shares)
{
    if (shares.hasError())
        return t("settings.network.local_file_sharing.failed", "共享目录读取失败: {error}",
            {{QStringLiteral("error"), publicErrorMessage(shares.error())}});
    if (shares.isLoading())
        return t("settings.network.local_file_sharing.loading", "正在读取共享目录");
    if (shares.value().isEmpty())
        return t("settings.network.local_file_sharing.empty", "未配置共享目录");
    return t("settings.network.local_file_sharing.count", "已配置 {count} 个共享目录或文件",
        {{QStringLiteral("count"), shares.value().size()}});
}

} // namespace

// Hands each part a builder instead of a finished widget. The row fields are set inside buildRows
// and failure_ inside buildFailure, so neither may be used before its part has been shown.
NetworkSettingsSection::NetworkSettingsSection(ProviderContainer& scope, std::function<void(const QString&)> push,
    QWidget* parent)
    : QWidget(parent), scope_(scope), push_(std::move(push))
{
    setObjectName(QStringLiteral("network_settings_section"));
    auto* outer = columnLayout(this, {0, 0, 0, kSpacingBelow});
    loading_ = new SettingsStatePart([] {
        auto* holder = new QWidget;
        holder->setObjectName(QStringLiteral("network_settings_loading"));
        auto* line = rowLayout(holder, {0, kLoadingPadding, 0, kLoadingPadding});
        line->addWidget(new CircularProgress(24, 2, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignCenter);
        return holder;
    });
    failed_ = new SettingsStatePart([this] { return buildFailure(); });
    rows_ = new SettingsStatePart([this] { return buildRows(); });
    outer->addWidget(SettingsSectionBuilder::buildSection({loading_, failed_, rows_}, QStringLiteral("wifi"),
        t("settings.network.title", "网络设置"), QStringLiteral("settings_network_section")));
    // One callback serves all four providers and takes no argument, since showState reads every
    // value afresh. The space and sign-in are watched because they decide whether the channel
    // switch and the space's rows can be used.
    const auto shown = [this] { showState(); };
    for (const ProviderBase* watched : std::initializer_list<const ProviderBase*>{&lanShareConfigProvider,
             &lanSharePathsForSettingsProvider, &activeSpaceIdProvider, &isLoggedInProvider})
        watching_.push_back(scope_.listen(*watched, this, shown));
    // Fills in the first state; from here on the listeners repeat the same call.
    showState();
}

NetworkSettingsSection::~NetworkSettingsSection() = default;

// Safe to repeat at any time: it derives everything from the current provider state and keeps
// nothing between calls.
void NetworkSettingsSection::showState()
{
    const AsyncValue<LanGlobalConfig>& config = scope_.read(lanShareConfigProvider).state();
    const bool read = config.kind() == AsyncValue<LanGlobalConfig>::Kind::Data;
    // Data takes precedence, and a state that is neither data nor an error counts as loading.
    // Exactly one of the three parts is therefore chosen.
    const bool failed = !read && config.hasError();
    // The part coming in is shown first: the focus on a row of the one going moves to it.
    if (read) {
        // Showing the part has to come before showConfig, which writes to fields that buildRows
        // fills. The failure branch relies on the same order for failure_.
        rows_->setShown(true);
        showConfig(config.value());
    } else if (failed) {
        failed_->setShown(true);
        failure_->setSubtitle(publicErrorMessage(config.error()));
    } else {
        loading_->setShown(true);
    }
    // Hides the two parts not chosen; for the chosen one this repeats the value set above.
    rows_->setShown(read);
    failed_->setShown(failed);
    loading_->setShown(!read && !failed);
}

QWidget* NetworkSettingsSection::buildFailure()
{
    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        t("common.refresh", "刷新"), QStringLiteral("network_settings_refresh"));
    // A refresh changes the provider's state, and the listener then moves the section to the part
    // that fits; nothing needs updating here.
    connect(refresh, &QToolButton::clicked, this, [this] { scope_.read(lanShareConfigProvider).refresh(); });
    failure_ = new SettingsTile(settingsGlyph(QStringLiteral("error"), [](const ThemeData& t) { return t.colorScheme.error; }),
        t("settings.network.load_failed", "加载网络配置失败"), {}, refresh);
    failure_->subtitleLabel()->setWordWrap(true);
    // Limits a long error to two lines: with a line spacing of 18 pixels the label grows to at
    // most 36. The limit comes from the font at build time.
    failure_->subtitleLabel()->setMaximumHeight(failure_->subtitleLabel()->fontMetrics().lineSpacing() * 2);
    return failure_;
}

// Creates the rows with their fixed titles and handlers, leaving values, colours and most
// conditional actions to showConfig. Creation order is free; the list at the end decides the order
// on screen.
QWidget* NetworkSettingsSection::buildRows()
{
    // Looks up the notifier when the change is made and hands the task that the operation returns
    // to launchGuarded.
    const auto change = [this](auto operation) {
        launchGuarded(operation(scope_.read(lanShareConfigProvider)));
    };
    // Wraps an opener so that the space is read at the moment of the tap, not when the rows are
    // built. An id of only spaces trims to empty and opens nothing.
    const auto whileSpace = [this](auto open) {
        return [this, open] {
            const QString spaceId = scope_.read(activeSpaceIdProvider).trimmed();
            if (!spaceId.isEmpty())
                open(spaceId);
        };
    };

    // 1 and 2: the security notice and what the channel carries, while it is on.
    notices_ = new QWidget;
    columnLayout(notices_, {0, 0, 0, 0}, 0);
    // Starts with every capability off and so hidden. It has no parent until the column below
    // takes it in.
    capabilities_ = new LanCapabilitiesCard({});

    // 3: this device's name.
    name_ = new SettingsTile(settingsGlyph(QStringLiteral("badge")), t("settings.network.local_name", "本机名称"), {},
        textButton(t("settings.network.local_name.modify", "修改"), QStringLiteral("network_local_name_modify"),
            [this] { editName(); }, this),
        {}, QStringLiteral("network_local_name"));

    // 4 and 5: the approval policy and the transfer audit of the active space.
    approval_ = new SettingsTile(settingsGlyph(QStringLiteral("verified_user")),
        t("settings.network.download_approval", "原文件接收与审批"),
        t("settings.network.download_approval.subtitle", "配置Quelta共享网络原文件的逐次审批、自动批准和地区组合策略"),
        settingsChevron(), {}, QStringLiteral("p2p_download_approval_entry"));
    audit_ = new SettingsTile(settingsGlyph(QStringLiteral("receipt_long")),
        t("settings.network.transfer_audit", "原文件传输审计"),
        t("settings.network.transfer_audit.subtitle", "查看本机发送与接收记录、双端对账状态和删除请求"),
        settingsChevron(), {}, QStringLiteral("p2p_transfer_audit_entry"));
    // Both actions are only stored here. showConfig attaches them to the tiles while a space is
    // active and takes them off otherwise.
    approvalTap_ = whileSpace([this](const QString& spaceId) { launchGuarded(showP2PDownloadPolicyDialog(this, scope_, spaceId)); });
    auditTap_ = whileSpace([this](const QString& spaceId) { launchGuarded(showP2PTransferAuditDialog(this, scope_, spaceId)); });

    // 6: the channel switch.
    channel_ = SettingsSectionBuilder::buildSwitchSetting({}, t("settings.network.lan_channel.off",
        "全局通道；文件共享、算力共享和分析资产同步都复用它"), t("settings.network.lan_channel", "LAN 通道"), false);
    channel_->setObjectName(QStringLiteral("network_lan_channel"));

    // 7: the password, its lock closed in the success colour once one is set.
    auto* lock = new QWidget;
    auto* locks = rowLayout(lock, {0, 0, 0, 0}, 0);
    lockClosed_ = settingsGlyph(QStringLiteral("lock"), [](const ThemeData& t) { return statusVisualOf(t).success; });
    lockOpen_ = settingsGlyph(QStringLiteral("lock_open"), [](const ThemeData& t) { return statusVisualOf(t).warning; });
    locks->addWidget(lockClosed_);
    locks->addWidget(lockOpen_);
    // Kept as a field because its label switches between set and modify.
    passwordButton_ = textButton(t("common.set", "设置"), QStringLiteral("network_share_password_button"),
        [this] { editPassword(); }, this);
    password_ = new SettingsTile(lock, t("settings.network.share_password", "共享密码"), {}, passwordButton_, {},
        QStringLiteral("network_share_password"));

    // 8: the local shares.
    shares_ = new SettingsTile(settingsGlyph(QStringLiteral("folder_shared")),
        t("settings.network.local_file_sharing", "本机文件共享"), {}, settingsChevron(), {},
        QStringLiteral("network_local_file_sharing"));

    // 9: the port.
    port_ = new SettingsTile(settingsGlyph(QStringLiteral("router")), t("settings.network.lan_port", "局域网服务端口"), {},
        textButton(t("common.set", "设置"), QStringLiteral("network_lan_port_button"), [this] { editPort(); }, this),
        {}, QStringLiteral("network_lan_port"));

    // 11 to 14: the capabilities on the channel; usable only while it is on.
    compute_ = SettingsSectionBuilder::buildSwitchSetting({},
        t("settings.network.share_compute.desc", "允许其他节点使用本机算力（Embedding / LLM）"),
        t("settings.network.share_compute", "共享算力"), false);
    paidDivider_ = indentedDivider();
    paid_ = SettingsSectionBuilder::buildSwitchSetting({},
        t("settings.network.allow_paid_model_sharing.desc", "仅在你明确允许时，共享需要 API Key 的云厂商/付费模型"),
        t("settings.network.allow_paid_model_sharing", "允许付费模型参与算力共享"), false);
    knowledge_ = SettingsSectionBuilder::buildSwitchSetting({},
        t("settings.network.share_knowledge.desc", "允许其他节点查询本机知识库"),
        t("settings.network.share_knowledge", "共享知识库检索"), false);
    assetSync_ = SettingsSectionBuilder::buildSwitchSetting({},
        t("settings.network.share_analysis_asset_sync.desc",
            "复用全局 LAN 通道，允许同步自定义词典、停用词、同义词，以及后续实体/关系/依存规则资产"),
        t("settings.network.share_analysis_asset_sync", "共享分析资产同步"), false);
    // The order here must match the values array in showConfig, which pairs them by index. The
    // strings are the setting names passed to the notifier's toggle, and the paid-model row goes
    // by allow_api_key_sharing.
    for (const auto& [row, key] : {std::pair{compute_, "share_compute"}, std::pair{paid_, "allow_api_key_sharing"},
             std::pair{knowledge_, "share_knowledge"}, std::pair{assetSync_, "share_analysis_asset_sync"}}) {
        const QString name = QString::fromLatin1(key);
        // The handler outlives this method, so it holds copies of change and name; a reference to
        // either local would dangle.
        capabilityToggles_.push_back({row, [change, name](bool on) {
            change([name, on](LanShareNotifier& n) { return n.toggle(name, on); });
        }});
    }

    // 15 and 16: the console's access rules and peers, while the channel is on.
    accessDivider_ = settingsDivider();
    access_ = new SettingsTile(settingsGlyph(QStringLiteral("shield")), t("settings.network.access_control", "黑白名单管理"),
        t("settings.network.access_control.desc", "管理节点访问权限"), settingsChevron(),
        [this] { if (push_) push_(QString::fromLatin1(kAccessControlLocation)); }, QStringLiteral("network_access_control"));
    nodesDivider_ = settingsDivider();
    nodes_ = new SettingsTile(settingsGlyph(QStringLiteral("devices")), t("settings.network.lan_nodes", "LAN 节点"), {},
        settingsChevron(), [this] { if (push_) push_(QString::fromLatin1(kPeersLocation)); }, QStringLiteral("network_lan_nodes"));

    // Putting a row into this column also gives it its parent, which the capabilities card needs
    // before it will show itself.
    auto* rows = new QWidget;
    auto* column = columnLayout(rows, {0, 0, 0, 0}, 0);
    // 10: relay and NAT; 17: the connection summary.
    for (QWidget* row : QList<QWidget*>{notices_, capabilities_, name_, approval_, audit_, channel_, password_, shares_,
             port_, settingsDivider(), new RelayStatusTile(scope_), settingsDivider(), compute_, paidDivider_, paid_,
             settingsDivider(), knowledge_, assetSync_, accessDivider_, access_, nodesDivider_, nodes_, settingsDivider(),
             new SettingsTile(nullptr, t("settings.network.status", "网络状态"),
                 t("settings.network.status.desc", "查看网络连接状态"), settingsChevron(),
                 [this] { ConnectionSettingsDialogs::showNetworkStatus(this, scope_); }, QStringLiteral("network_status_entry"))})
        column->addWidget(row);
    return rows;
}

// Writes one configuration into all rows. It needs the rows to have been built and sets both sides
// of each condition, so nothing stays behind from an earlier configuration.
void NetworkSettingsSection::showConfig(const LanGlobalConfig& config)
{
    // This provider answers an empty list while the channel is off, so the shares come from the
    // node only when it is on.
    const AsyncValue<QList<SharedPathInfo>>& shares = scope_.read(lanSharePathsForSettingsProvider);
    const QString spaceId = scope_.read(activeSpaceIdProvider).trimmed();
    // Turning the switch takes both a sign-in and a space id that is not blank.
    const bool lanAllowed = scope_.read(isLoggedInProvider) && !spaceId.isEmpty();
    // Shares that are still loading or failed to load count as none, so file sharing is listed
    // only once at least one path is known.
    const bool hasLocalShares = shares.kind() == AsyncValue<QList<SharedPathInfo>>::Kind::Data && !shares.value().isEmpty();

    showNotice(config);
    // The card tells what the channel carries now, so with the channel off every flag is cleared
    // even if the sharing switches are set.
    if (config.enabled)
        capabilities_->setCapabilities({hasLocalShares, config.shareCompute, config.shareKnowledge, config.shareAnalysisAssetSync});
    else
        capabilities_->setCapabilities({});

    name_->setSubtitle(config.displayName.isEmpty() ? t("settings.network.local_name.not_set", "未设置") : config.displayName);
    setTone(name_, config.displayName.isEmpty());
    // An empty function stands for no tap action.
    approval_->setTapAction(spaceId.isEmpty() ? std::function<void()>() : approvalTap_);
    audit_->setTapAction(spaceId.isEmpty() ? std::function<void()>() : auditTap_);

    channel_->setValue(config.enabled);
    // An enabled channel shows its peer count whatever the sign-in; only when it is off does the
    // text depend on whether it may be turned on.
    channel_->setDescription(config.enabled
            ? t("settings.network.lan_channel.online", "已开启 · {count} 个在线节点", {{QStringLiteral("count"), config.peerCount}})
        : lanAllowed ? t("settings.network.lan_channel.off", "全局通道；文件共享、算力共享和分析资产同步都复用它")
                     : t("settings.network.lan_channel.sign_in", "登录并选择 Space 后可开启"));
    channel_->setAction(lanAllowed ? std::function<void(bool)>([this](bool on) { flipChannel(on); }) : std::function<void(bool)>());

    lockClosed_->setVisible(config.hasPassword);
    lockOpen_->setVisible(!config.hasPassword);
    password_->setSubtitle(config.hasPassword
            ? t("settings.network.share_password.set", "全局 LAN 密码已设置 · 所有设备需使用相同密码")
            : t("settings.network.share_password.not_set", "全局 LAN 密码未设置 · 开启通道或同步前需先设置"));
    setTone(password_, !config.hasPassword);
    const QString passwordAction = config.hasPassword ? t("settings.network.local_name.modify", "修改") : t("common.set", "设置");
    // The accessible name changes with the text, so a screen reader announces the action the
    // button now has.
    passwordButton_->setText(passwordAction);
    passwordButton_->setAccessibleName(passwordAction);

    shares_->setSubtitle(sharesText(shares));
    shares_->setTapAction(config.enabled
            ? std::function<void()>([this] { if (push_) push_(QString::fromLatin1(kLocalSharesLocation)); })
            : std::function<void()>());

    // Port 0 means automatic assignment, shown in the warning colour because a firewall may block
    // a random port.
    port_->setSubtitle(config.grpcPort != 0
            ? t("settings.network.lan_port.fixed", "固定端口 {port}", {{QStringLiteral("port"), config.grpcPort}})
            : t("settings.network.lan_port.auto", "自动分配 · 防火墙可能阻止随机端口"));
    setTone(port_, config.grpcPort == 0);

    // Same order as capabilityToggles_: index 1, for example, is allowApiKeySharing and belongs to
    // the paid-model row.
    const bool values[] = {config.shareCompute, config.allowApiKeySharing, config.shareKnowledge, config.shareAnalysisAssetSync};
    for (size_t index = 0; index < capabilityToggles_.size(); ++index) {
        const auto& [row, toggle] = capabilityToggles_[index];
        row->setValue(values[index]);
        // With the channel off a switch still shows its stored value but gets no action.
        row->setAction(config.enabled ? toggle : std::function<void(bool)>());
    }
    // The paid-model option only qualifies compute sharing, so it is hidden, divider included,
    // while that is off.
    paidDivider_->setVisible(config.shareCompute);
    paid_->setVisible(config.shareCompute);

    // The casts give the braced list one element type, without which the loop would not compile.
    for (QWidget* row : {accessDivider_, static_cast<QWidget*>(access_), nodesDivider_, static_cast<QWidget*>(nodes_)})
        row->setVisible(config.enabled);
    nodes_->setSubtitle(t("settings.network.lan_nodes.count", "{count} 个在线节点", {{QStringLiteral("count"), config.peerCount}}));
}

// One card for each look a notice has, built the first time it is needed; the one of the notice
// in force is shown, with its text.
void NetworkSettingsSection::showNotice(const LanGlobalConfig& config)
{
    const bool shown = config.enabled && !config.securityNotice.isEmpty();
    // The look depends on the notice and on whether a password is set, and serves as the key for
    // the cards. Notices with the same look share one card.
    const LanSecurityNoticeLook look = lanSecurityNoticeLook(config.securityNotice, config.hasPassword);
    if (shown && noticeCards_.find(look) == noticeCards_.end()) {
        // The card is kept and reused, so its handler reads the password state at the click
        // instead of capturing the config it was built with.
        auto* card = new LanSecurityNoticeCard(config.securityNotice, config.hasPassword, [this] {
            const LanGlobalConfig* now = scope_.read(lanShareConfigProvider).state().valueOrNull();
            const bool has = now && now->hasPassword;
            launchGuarded([this, has]() -> QCoro::Task<void> {
                QPointer<NetworkSettingsSection> alive(this);
                auto awaiting1 = LanPasswordDialog::show(this, {.hasExistingPassword = has});
                const std::optional<QString> typed = co_await std::move(awaiting1);
                // The section may be destroyed while the dialog is open, so alive is tested before
                // scope_ is used. An empty password is dropped like a cancelled dialog.
                if (alive && typed && !typed->isEmpty())
                    {
                        auto awaiting2 = scope_.read(lanShareConfigProvider).setPassword(*typed);
                        co_await std::move(awaiting2);
                    }
            });
        });
        notices_->layout()->addWidget(card);
        // A card created after the other rows would otherwise come last in the tab order, away
        // from its place at the top.
        placeTabStopsWhereHeld(card);
        noticeCards_[look] = card;
    }
    // Visits every card so that the previous one is hidden when the look changes. A new text with
    // the same look only updates the message, and with no notice in force all cards are hidden.
    for (const auto& [cardLook, card] : noticeCards_) {
        if (shown && cardLook == look)
            card->setMessage(config.securityNotice);
        card->setVisible(shown && cardLook == look);
    }
}

void NetworkSettingsSection::editName()
{
    const LanGlobalConfig* config = scope_.read(lanShareConfigProvider).state().valueOrNull();
    // The name is copied out before the dialog opens, since the configuration behind the pointer
    // can be replaced while it is up.
    const QString current = config ? config->displayName : QString();
    launchGuarded([this, current]() -> QCoro::Task<void> {
        QPointer<NetworkSettingsSection> alive(this);
        auto awaiting3 = showDisplayNameDialog(this, current);
        const std::optional<QString> chosen = co_await std::move(awaiting3);
        if (alive && chosen)
            {
                auto awaiting4 = scope_.read(lanShareConfigProvider).setLocalDisplayName(*chosen);
                co_await std::move(awaiting4);
            }
    });
}

void NetworkSettingsSection::editPort()
{
    const LanGlobalConfig* config = scope_.read(lanShareConfigProvider).state().valueOrNull();
    const int current = config ? config->grpcPort : 0;
    launchGuarded([this, current]() -> QCoro::Task<void> {
        QPointer<NetworkSettingsSection> alive(this);
        auto awaiting5 = showLanPortDialog(this, current);
        const std::optional<int> chosen = co_await std::move(awaiting5);
        // Tests whether there is an answer, not its value: 0 is a valid choice and must reach
        // setGrpcPort to restore automatic assignment.
        if (alive && chosen)
            {
                auto awaiting6 = scope_.read(lanShareConfigProvider).setGrpcPort(*chosen);
                co_await std::move(awaiting6);
            }
    });
}

// Turning the channel on without a password first asks for one and then sets it and enables the
// channel in one call. Turning it off, or on with a password already set, goes straight to toggle.
void NetworkSettingsSection::flipChannel(bool on)
{
    const LanGlobalConfig* config = scope_.read(lanShareConfigProvider).state().valueOrNull();
    if (on && config && !config->hasPassword) {
        launchGuarded([this]() -> QCoro::Task<void> {
            QPointer<NetworkSettingsSection> alive(this);
            auto awaiting7 = LanPasswordDialog::show(this);
            const std::optional<QString> password = co_await std::move(awaiting7);
            if (alive && password && !password->isEmpty())
                {
                    auto awaiting8 = scope_.read(lanShareConfigProvider).enableWithPassword(*password);
                    co_await std::move(awaiting8);
                }
            else if (alive)
                showState();  // the switch shows the channel as it still is
        });
        // The coroutine takes over from here; falling through would also send the plain toggle.
        return;
    }
    launchGuarded(scope_.read(lanShareConfigProvider).toggle(QStringLiteral("enabled"), on));
}

// Reads the configuration twice: before the dialog for its title, and after it to choose the call,
// because the channel may have been switched while the dialog was open.
void NetworkSettingsSection::editPassword()
{
    const LanGlobalConfig* config = scope_.read(lanShareConfigProvider).state().valueOrNull();
    const bool hasPassword = config && config->hasPassword;
    launchGuarded([this, hasPassword]() -> QCoro::Task<void> {
        QPointer<NetworkSettingsSection> alive(this);
        auto awaiting9 = LanPasswordDialog::show(this, {.hasExistingPassword = hasPassword});
        const std::optional<QString> password = co_await std::move(awaiting9);
        if (!alive || !password || password->isEmpty())
            co_return;
        LanShareNotifier& lan = scope_.read(lanShareConfigProvider);
        const LanGlobalConfig* now = lan.state().valueOrNull();
        // A channel that is on gets its new password through enableWithPassword; with the channel
        // off, setPassword is used instead, so that editing a password is not also a request to
        // enable it.
        if (now && now->enabled)
            {
                auto awaiting10 = lan.enableWithPassword(*password);
                co_await std::move(awaiting10);
            }
        else
            {
                auto awaiting11 = lan.setPassword(*password);
                co_await std::move(awaiting11);
            }
    });
}

} // namespace tolvane
