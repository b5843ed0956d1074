// The space CA trust row against the fake node agent's auth facade and its stand-in for the
// current user's trust store: installing from the details through the trust admin ends with the
// CA in the store and the row reading installed, also once the status is asked again.

#include "features/network_settings/presentation/os_trust_status_tile.h"

#include "features/auth/data/auth_grpc_service.h"
#include "features/auth/data/auth_service_provider.h"
#include "features/auth/state/os_trust_status_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/router/route_sources.h"
#include "core/settings_rows/settings_tile.h"
#include "core/state/provider_container.h"
#include "core/workspace/active_space_providers.h"
#include "core/workspace/system_info_streams.h"

#include "testing/fake_auth/fake_auth_agent.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace pb = brivanta::facade::auth;

QPushButton* visibleButton(const QString& key)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QPushButton* button : top->findChildren<QPushButton*>(key))
            if (button->isVisible())
                return button;
    return nullptr;
}

bool settled(const OsTrustStatusTile& tile, OsTrustStatusKind kind)
{
    bool loading = true;
    const OsTrustStatusInfo shown = tile.shownStatus(&loading);
    return !loading && tile.busyAction().isEmpty() && shown.kind == kind;
}

TEST(OsTrustAgainstAgentTest, InstallingTheSpaceCaEndsTrustedForTheCurrentUser)
{
    test::allowShownData({QStringLiteral("个人空间")});
    test::FakeAuthAgent agent;
    std::shared_ptr<AuthOperations> auth = std::make_shared<AuthGrpcService>(agent.channels);
    ProviderContainer scope(std::vector<Override>{
        authServiceProvider.overrideWithValue(auth),
        isLoggedInProvider.overrideWithValue(true),
        activeSpaceIdProvider.overrideWithValue(QStringLiteral("personal")),
        workspaceListProvider.overrideWithValue(
            QList<WorkspaceItem>{{.spaceId = QStringLiteral("personal"), .label = QStringLiteral("个人空间")}}),
    });
    QWidget host;
    auto* tile = new OsTrustStatusTile(scope, &host);
    host.resize(800, 100);
    host.show();
    ASSERT_TRUE(test::pumpUntil([&] { return settled(*tile, OsTrustStatusKind::notInstalled); }));
    // The row is built anew on every change.
    const auto row = [&] { return tile->findChild<SettingsTile*>(QStringLiteral("os_trust_status_row")); };
    ASSERT_NE(row(), nullptr);
    EXPECT_EQ(row()->subtitleLabel()->text(), QStringLiteral("空间：个人空间 · 未安装"));

    // Details → install → confirm.
    row()->tap();
    QPushButton* install = nullptr;
    ASSERT_TRUE(test::pumpUntil([&] { return (install = visibleButton(QStringLiteral("os_trust_install"))) != nullptr; }));
    EXPECT_EQ(visibleButton(QStringLiteral("os_trust_remove")), nullptr);
    install->click();
    QPushButton* confirm = nullptr;
    ASSERT_TRUE(test::pumpUntil([&] { return (confirm = visibleButton(QStringLiteral("os_trust_install_confirm"))) != nullptr; }));
    const size_t statusReadsBefore = agent.auth.GetOSTrustStatusRequests.all().size();
    confirm->click();

    // The store holds the CA, the user is told, and the status asked again after the install
    // agrees with the install's own answer.
    ASSERT_TRUE(test::pumpUntil([&] {
        return settled(*tile, OsTrustStatusKind::installed)
            && agent.auth.GetOSTrustStatusRequests.all().size() > statusReadsBefore
            && scope.read(activeSpaceOsTrustStatusProvider).state().kind() == AsyncValue<OsTrustStatusInfo>::Kind::Data;
    }));
    EXPECT_TRUE(agent.auth.trustStore.installed("personal"));
    ASSERT_EQ(agent.auth.InstallSpaceTrustAnchorRequests.all().size(), 1u);
    EXPECT_EQ(agent.auth.InstallSpaceTrustAnchorRequests.last()->space_id(), "personal");
    EXPECT_EQ(agent.auth.InstallSpaceTrustAnchorRequests.last()->scope(), pb::OS_TRUST_SCOPE_CURRENT_USER);
    const auto& told = scope.read(appFeedbackProvider).state();
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(told->message, QStringLiteral("Space CA 已安装"));
    const OsTrustStatusInfo shown = tile->shownStatus();
    EXPECT_EQ(shown.scope, OsTrustScopeKind::currentUser);
    EXPECT_FALSE(shown.fingerprintSha256.isEmpty());
    EXPECT_EQ(row()->subtitleLabel()->text(), QStringLiteral("空间：个人空间 · 已安装"));

    // A re-check drops the install's answer; the node agent's own status reads installed too.
    tile->recheck();
    ASSERT_TRUE(test::pumpUntil([&] { return settled(*tile, OsTrustStatusKind::installed); }));
    EXPECT_EQ(tile->shownStatus().installLocation, QString::fromLatin1(test::FakeOsTrustStore::kLocation));

    // The details now offer removal instead.
    row()->tap();
    ASSERT_TRUE(test::pumpUntil([&] { return visibleButton(QStringLiteral("os_trust_remove")) != nullptr; }));
    EXPECT_EQ(visibleButton(QStringLiteral("os_trust_install")), nullptr);
    visibleButton(QStringLiteral("os_trust_close"))->click();
}

} // namespace
} // namespace tolvane
