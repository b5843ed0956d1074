// Pictures of the network section and its dialogs for a person to look at, in the light theme:
// the section with the channel on, the password dialog, the transfer audit list and editor
// against the fake node agent's sample records, and the approval policy dialog.

#include "features/network_settings/presentation/network_settings_section.h"

#include "features/conversation_tools/reference_files/service/p2p_file_download_service_provider.h"
#include "features/lan_share/state/lan_share_providers.h"
#include "features/network_settings/state/network_settings_providers.h"
#include "features/settings/section_builder/settings_tile.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/workspace/active_space_providers.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/fake_llm/fake_p2p_file_service.h"
#include "testing/fake_llm/sample_transfer_records.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"

#include <QDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

struct NoChannel : ChannelProvider {
    std::shared_ptr<GrpcChannel> currentChannel() const override { return nullptr; }
};
NoChannel noChannel;

class ShownConfigService : public LanGlobalConfigGrpcService {
public:
    ShownConfigService() : LanGlobalConfigGrpcService(noChannel) {}
    QCoro::Task<LanGlobalConfig> getLANConfig() const override
    {
        LanGlobalConfig config;
        config.enabled = true;
        config.displayName = QStringLiteral("设计部 iMac");
        config.shareCompute = true;
        config.shareKnowledge = true;
        config.grpcPort = 17700;
        config.hasPassword = true;
        config.peerCount = 2;
        config.securityNotice = QStringLiteral("🔒 全局 LAN 密码已启用，仅同密码设备可互相发现。");
        co_return config;
    }
};

class ShownNetworkService : public NetworkStatusGrpcService {
public:
    ShownNetworkService() : NetworkStatusGrpcService(noChannel) {}
    QCoro::Task<NetworkStatusInfo> getStatus() const override
    {
        NetworkStatusInfo status;
        status.natType = NATTypeInfo::portRestricted;
        status.natTypeLabel = QStringLiteral("端口受限锥形");
        status.relayStatus = RelayStatusInfo::searching;
        status.relayStatusLabel = QStringLiteral("搜索中");
        status.reachability = ReachabilityInfo::privateOnly;
        status.listenAddresses = {QStringLiteral("/ip4/192.168.1.20/tcp/17700")};
        status.lanPeerCount = 2;
        co_return status;
    }
};

void shot(test::ThemedPlacement& placed, const char* name)
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), QString::fromLatin1(name)));
}

TEST(NetworkSettingsScreenshots, TheSectionAndItsDialogs)
{
    test::FakeP2PFileService p2p;
    test::serveSampleTransferRecords(p2p);
    test::FakeNodeAgentServer server;
    server.addService(&p2p);
    server.start();
    FakeAgentChannel channels;
    channels.connectTo(server);
    P2PFileDownloadService service{channels};
    ShownConfigService config;
    ShownNetworkService network;
    const LanGlobalConfigGrpcService* c = &config;
    const NetworkStatusGrpcService* n = &network;
    const P2PFileDownloadService* p = &service;
    ProviderContainer container(std::vector<Override>{
        lanGlobalConfigServiceProvider.overrideWithValue(c),
        networkStatusServiceProvider.overrideWithValue(n),
        p2pFileDownloadServiceProvider.overrideWithValue(p),
        isLoggedInProvider.overrideWithValue(true),
        activeSpaceIdProvider.overrideWithValue(QStringLiteral("personal")),
    });
    auto* page = new QScrollArea;
    page->setWidgetResizable(true);
    auto* section = new NetworkSettingsSection(container);
    page->setWidget(section);
    {
        test::ThemedPlacement placed(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placed.view()->window()->resize(1000, 1500);
        ASSERT_TRUE(test::pumpUntil([&] { return section->findChild<SettingsTile*>(QStringLiteral("relay_status_row")); }));
        section->findChild<SettingsTile*>(QStringLiteral("relay_status_row"))->tap();
        shot(placed, "network_settings_section.png");

        section->findChild<QPushButton*>(QStringLiteral("network_share_password_button"))->click();
        shot(placed, "network_lan_password_dialog.png");
        for (auto* d : placed.view()->window()->findChildren<QDialog*>())
            d->reject();

        section->findChild<SettingsTile*>(QStringLiteral("p2p_download_approval_entry"))->tap();
        ASSERT_TRUE(test::pumpUntil([&] { return placed.view()->window()->findChild<QWidget*>(QStringLiteral("p2p_download_policy_rule_0")); }));
        shot(placed, "network_download_policy_dialog.png");
        for (auto* d : placed.view()->window()->findChildren<QDialog*>())
            d->reject();

        section->findChild<SettingsTile*>(QStringLiteral("p2p_transfer_audit_entry"))->tap();
        const QString sent = MCPDebugKeys::p2pTransferAuditRecord(QStringLiteral("audit-sent-1"));
        ASSERT_TRUE(test::pumpUntil([&] { return placed.view()->window()->findChild<SettingsTile*>(sent); }));
        shot(placed, "network_transfer_audit_dialog.png");
        placed.view()->window()->findChild<SettingsTile*>(sent)->tap();
        ASSERT_TRUE(test::pumpUntil([&] { return placed.view()->window()->findChild<QWidget*>(QStringLiteral("p2p_transfer_audit_editor")); }));
        test::pumpUntil([] { return false; }, std::chrono::milliseconds(300));
        shot(placed, "network_transfer_audit_editor.png");
        for (auto* d : placed.view()->window()->findChildren<QDialog*>())
            d->reject();
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }
    test::drainCalls(server, channels.currentChannel());
}

} // namespace
} // namespace tolvane
