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
#include "core/settings_rows/settings_tile.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/workspace/active_space_providers.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kIndentedDivider = 56;
constexpr int kLoadingPadding = 16;
// Over the settings page, so that back returns to the row.
constexpr char kLocalSharesLocation[] = "/settings/lan?page=local-shares";
constexpr char kAccessControlLocation[] = "/settings/lan?page=access-control";
constexpr char kPeersLocation[] = "/settings/lan";

// A row's value that is set reads muted; an unset one in the warning colour.
void colourSubtitle(SettingsTile* tile, bool warning)
{
    QLabel* label = tile->subtitleLabel();
    watchTheme(label, [label, warning] {
        setLabelColor(label, warning ? statusVisualOf(themeOf(label)).warning : semanticColors(label).textSecondary);
    });
}

QPushButton* textButton(const QString& label, const QString& key, std::function<void()> onClick, QWidget* owner)
{
    QPushButton* button = appButton(ButtonVariant::text, label, key);
    QObject::connect(button, &QPushButton::clicked, owner, std::move(onClick));
    return button;
}

QWidget* indentedDivider()
{
    auto* holder = new QWidget;
    auto* row = rowLayout(holder, {kIndentedDivider, 0, 0, 0});
    row->addWidget(settingsDivider());
    return holder;
}

} // namespace

NetworkSettingsSection::NetworkSettingsSection(ProviderContainer& scope, std::function<void(const QString&)> push,
    QWidget* parent)
    : QWidget(parent), scope_(scope), push_(std::move(push))
{
    setObjectName(QStringLiteral("network_settings_section"));
    card_ = columnLayout(this, {0, 0, 0, kSpacingBelow});
    const auto redraw = [this] { rebuild(); };
    for (const ProviderBase* watched : std::initializer_list<const ProviderBase*>{&lanShareConfigProvider,
             &lanSharePathsForSettingsProvider, &activeSpaceIdProvider, &isLoggedInProvider})
        watching_.push_back(scope_.listen(*watched, this, redraw));
    rebuild();
}

NetworkSettingsSection::~NetworkSettingsSection() = default;

void NetworkSettingsSection::rebuild()
{
    clearLayout(card_);
    const AsyncValue<LanGlobalConfig>& config = scope_.read(lanShareConfigProvider).state();
    QList<QWidget*> rows;
    if (config.kind() == AsyncValue<LanGlobalConfig>::Kind::Data) {
        rows = dataRows();
    } else if (config.hasError()) {
        auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
            t("common.refresh", "刷新"), QStringLiteral("network_settings_refresh"));
        connect(refresh, &QToolButton::clicked, this, [this] { scope_.read(lanShareConfigProvider).refresh(); });
        auto* row = new SettingsTile(settingsGlyph(QStringLiteral("error"), [](const ThemeData& t) { return t.colorScheme.error; }),
            t("settings.network.load_failed", "加载网络配置失败"),
            publicErrorMessage(config.error()), refresh);
        row->subtitleLabel()->setWordWrap(true);
        row->subtitleLabel()->setMaximumHeight(row->subtitleLabel()->fontMetrics().lineSpacing() * 2);
        rows << row;
    } else {
        auto* holder = new QWidget;
        holder->setObjectName(QStringLiteral("network_settings_loading"));
        auto* line = rowLayout(holder, {0, kLoadingPadding, 0, kLoadingPadding});
        line->addWidget(new CircularProgress(24, 2, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignCenter);
        rows << holder;
    }
    card_->addWidget(SettingsSectionBuilder::buildSection(rows, QStringLiteral("wifi"),
        t("settings.network.title", "网络设置"), QStringLiteral("settings_network_section")));
}

QList<QWidget*> NetworkSettingsSection::dataRows()
{
    const LanGlobalConfig config = scope_.read(lanShareConfigProvider).state().value();
    const AsyncValue<QList<SharedPathInfo>>& shares = scope_.read(lanSharePathsForSettingsProvider);
    const QString spaceId = scope_.read(activeSpaceIdProvider).trimmed();
    const bool lanAllowed = scope_.read(isLoggedInProvider) && !spaceId.isEmpty();
    const bool hasLocalShares = shares.kind() == AsyncValue<QList<SharedPathInfo>>::Kind::Data && !shares.value().isEmpty();
    QList<QWidget*> rows;
    const auto change = [this](auto operation) {
        launchGuarded(operation(scope_.read(lanShareConfigProvider)));
    };

    if (config.enabled && !config.securityNotice.isEmpty())
        rows << new LanSecurityNoticeCard(config.securityNotice, config.hasPassword, [this, has = config.hasPassword] {
            launchGuarded([this, has]() -> QCoro::Task<void> {
                QPointer<NetworkSettingsSection> alive(this);
                auto awaiting1 = LanPasswordDialog::show(this, {.hasExistingPassword = has});
                const std::optional<QString> typed = co_await std::move(awaiting1);
                if (alive && typed && !typed->isEmpty())
                    {
                        auto awaiting2 = scope_.read(lanShareConfigProvider).setPassword(*typed);
                        co_await std::move(awaiting2);
                    }
            });
        });
    if (config.enabled && (hasLocalShares || config.shareCompute || config.shareKnowledge || config.shareAnalysisAssetSync))
        rows << new LanCapabilitiesCard(
            {hasLocalShares, config.shareCompute, config.shareKnowledge, config.shareAnalysisAssetSync});

    // 3: this device's name.
    auto* name = new SettingsTile(settingsGlyph(QStringLiteral("badge")), t("settings.network.local_name", "本机名称"),
        config.displayName.isEmpty() ? t("settings.network.local_name.not_set", "未设置") : config.displayName,
        textButton(t("settings.network.local_name.modify", "修改"), QStringLiteral("network_local_name_modify"),
            [this, current = config.displayName] {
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
            }, this),
        {}, QStringLiteral("network_local_name"));
    colourSubtitle(name, config.displayName.isEmpty());
    rows << name;

    // 4 and 5: the approval policy and the transfer audit of the active space.
    rows << new SettingsTile(settingsGlyph(QStringLiteral("verified_user")),
        t("settings.network.download_approval", "原文件接收与审批"),
        t("settings.network.download_approval.subtitle", "配置Quelta共享网络原文件的逐次审批、自动批准和地区组合策略"),
        settingsChevron(),
        spaceId.isEmpty() ? std::function<void()>() : [this, spaceId] { launchGuarded(showP2PDownloadPolicyDialog(this, scope_, spaceId)); },
        QStringLiteral("p2p_download_approval_entry"));
    rows << new SettingsTile(settingsGlyph(QStringLiteral("receipt_long")),
        t("settings.network.transfer_audit", "原文件传输审计"),
        t("settings.network.transfer_audit.subtitle", "查看本机发送与接收记录、双端对账状态和删除请求"),
        settingsChevron(),
        spaceId.isEmpty() ? std::function<void()>() : [this, spaceId] { launchGuarded(showP2PTransferAuditDialog(this, scope_, spaceId)); },
        QStringLiteral("p2p_transfer_audit_entry"));

    // 6: the channel switch.
    const QString channelSubtitle = config.enabled
        ? t("settings.network.lan_channel.online", "已开启 · {count} 个在线节点", {{QStringLiteral("count"), config.peerCount}})
        : lanAllowed ? t("settings.network.lan_channel.off", "全局通道；文件共享、算力共享和分析资产同步都复用它")
                     : t("settings.network.lan_channel.sign_in", "登录并选择 Space 后可开启");
    SettingsSwitchRow* channel = SettingsSectionBuilder::buildSwitchSetting(
        lanAllowed ? std::function<void(bool)>([this](bool on) { flipChannel(on); }) : std::function<void(bool)>(),
        channelSubtitle, t("settings.network.lan_channel", "LAN 通道"), config.enabled);
    channel->setObjectName(QStringLiteral("network_lan_channel"));
    rows << channel;

    // 7: the password.
    const ColorFn lockColor = config.hasPassword ? ColorFn([](const ThemeData& t) { return statusVisualOf(t).success; })
                                                 : ColorFn([](const ThemeData& t) { return statusVisualOf(t).warning; });
    auto* password = new SettingsTile(settingsGlyph(config.hasPassword ? QStringLiteral("lock") : QStringLiteral("lock_open"), lockColor),
        t("settings.network.share_password", "共享密码"),
        config.hasPassword ? t("settings.network.share_password.set", "全局 LAN 密码已设置 · 所有设备需使用相同密码")
                           : t("settings.network.share_password.not_set", "全局 LAN 密码未设置 · 开启通道或同步前需先设置"),
        textButton(config.hasPassword ? t("settings.network.local_name.modify", "修改") : t("common.set", "设置"),
            QStringLiteral("network_share_password_button"), [this] { editPassword(); }, this),
        {}, QStringLiteral("network_share_password"));
    colourSubtitle(password, !config.hasPassword);
    rows << password;

    // 8: the local shares.
    QString sharesText;
    if (shares.hasError())
        sharesText = t("settings.network.local_file_sharing.failed", "共享目录读取失败: {error}",
            {{QStringLiteral("error"), publicErrorMessage(shares.error())}});
    else if (shares.isLoading())
        sharesText = t("settings.network.local_file_sharing.loading", "正在读取共享目录");
    else if (shares.value().isEmpty())
        sharesText = t("settings.network.local_file_sharing.empty", "未配置共享目录");
    else
        sharesText = t("settings.network.local_file_sharing.count", "已配置 {count} 个共享目录或文件",
            {{QStringLiteral("count"), shares.value().size()}});
    auto* localShares = new SettingsTile(settingsGlyph(QStringLiteral("folder_shared")),
        t("settings.network.local_file_sharing", "本机文件共享"), sharesText, settingsChevron(),
        config.enabled ? std::function<void()>([this] { if (push_) push_(QString::fromLatin1(kLocalSharesLocation)); }) : std::function<void()>(),
        QStringLiteral("network_local_file_sharing"));
    rows << localShares;

    // 9: the port.
    auto* port = new SettingsTile(settingsGlyph(QStringLiteral("router")), t("settings.network.lan_port", "局域网服务端口"),
        config.grpcPort != 0 ? t("settings.network.lan_port.fixed", "固定端口 {port}", {{QStringLiteral("port"), config.grpcPort}})
                             : t("settings.network.lan_port.auto", "自动分配 · 防火墙可能阻止随机端口"),
        textButton(t("common.set", "设置"), QStringLiteral("network_lan_port_button"),
            [this, current = config.grpcPort] {
                launchGuarded([this, current]() -> QCoro::Task<void> {
                    QPointer<NetworkSettingsSection> alive(this);
                    auto awaiting5 = showLanPortDialog(this, current);
                    const std::optional<int> chosen = co_await std::move(awaiting5);
                    if (alive && chosen)
                        {
                            auto awaiting6 = scope_.read(lanShareConfigProvider).setGrpcPort(*chosen);
                            co_await std::move(awaiting6);
                        }
                });
            }, this),
        {}, QStringLiteral("network_lan_port"));
    colourSubtitle(port, config.grpcPort == 0);
    rows << port;

    // 10: relay and NAT.
    rows << settingsDivider() << new RelayStatusTile(scope_) << settingsDivider();

    // 11 to 14: the capabilities on the channel; usable only while it is on.
    const auto toggler = [&](const char* key) -> std::function<void(bool)> {
        if (!config.enabled)
            return {};
        const QString name = QString::fromLatin1(key);
        return [change, name](bool on) { change([name, on](LanShareNotifier& n) { return n.toggle(name, on); }); };
    };
    rows << SettingsSectionBuilder::buildSwitchSetting(toggler("share_compute"),
        t("settings.network.share_compute.desc", "允许其他节点使用本机算力（Embedding / LLM）"),
        t("settings.network.share_compute", "共享算力"), config.shareCompute);
    if (config.shareCompute)
        rows << indentedDivider()
             << SettingsSectionBuilder::buildSwitchSetting(toggler("allow_api_key_sharing"),
                    t("settings.network.allow_paid_model_sharing.desc", "仅在你明确允许时，共享需要 API Key 的云厂商/付费模型"),
                    t("settings.network.allow_paid_model_sharing", "允许付费模型参与算力共享"), config.allowApiKeySharing);
    rows << settingsDivider()
         << SettingsSectionBuilder::buildSwitchSetting(toggler("share_knowledge"),
                t("settings.network.share_knowledge.desc", "允许其他节点查询本机知识库"),
                t("settings.network.share_knowledge", "共享知识库检索"), config.shareKnowledge)
         << SettingsSectionBuilder::buildSwitchSetting(toggler("share_analysis_asset_sync"),
                t("settings.network.share_analysis_asset_sync.desc",
                    "复用全局 LAN 通道，允许同步自定义词典、停用词、同义词，以及后续实体/关系/依存规则资产"),
                t("settings.network.share_analysis_asset_sync", "共享分析资产同步"), config.shareAnalysisAssetSync);

    // 15 and 16: the console's access rules and peers, while the channel is on.
    if (config.enabled) {
        rows << settingsDivider()
             << new SettingsTile(settingsGlyph(QStringLiteral("shield")), t("settings.network.access_control", "黑白名单管理"),
                    t("settings.network.access_control.desc", "管理节点访问权限"), settingsChevron(),
                    [this] { if (push_) push_(QString::fromLatin1(kAccessControlLocation)); }, QStringLiteral("network_access_control"))
             << settingsDivider()
             << new SettingsTile(settingsGlyph(QStringLiteral("devices")), t("settings.network.lan_nodes", "LAN 节点"),
                    t("settings.network.lan_nodes.count", "{count} 个在线节点", {{QStringLiteral("count"), config.peerCount}}),
                    settingsChevron(), [this] { if (push_) push_(QString::fromLatin1(kPeersLocation)); }, QStringLiteral("network_lan_nodes"));
    }

    // 17: the connection summary.
    rows << settingsDivider()
         << new SettingsTile(nullptr, t("settings.network.status", "网络状态"),
                t("settings.network.status.desc", "查看网络连接状态"), settingsChevron(),
                [this] { ConnectionSettingsDialogs::showNetworkStatus(this, scope_); }, QStringLiteral("network_status_entry"));
    return rows;
}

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
                rebuild();  // the switch shows the channel as it still is
        });
        return;
    }
    launchGuarded(scope_.read(lanShareConfigProvider).toggle(QStringLiteral("enabled"), on));
}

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
