// The space CA trust row over the scripted account service: an install's result stays on the row
// for its space until a re-check, a blank space reads as invalid, and each state in English.

#include "features/network_settings/presentation/os_trust_status_tile.h"

#include "features/auth/data/auth_service_provider.h"
#include "features/auth/state/os_trust_status_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/i18n_service.h"
#include "core/router/route_sources.h"
#include "core/settings_rows/settings_tile.h"
#include "core/state/provider_container.h"
#include "core/workspace/active_space_providers.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_auth/scripted_auth_service.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/shown_texts.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

QPushButton* visibleButton(const QString& key)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QPushButton* button : top->findChildren<QPushButton*>(key))
            if (button->isVisible())
                return button;
    return nullptr;
}

std::unique_ptr<ProviderContainer> scopeFor(std::shared_ptr<test::ScriptedAuthService> auth, const QString& spaceId)
{
    std::shared_ptr<AuthOperations> operations = auth;
    return std::make_unique<ProviderContainer>(std::vector<Override>{
        authServiceProvider.overrideWithValue(operations),
        isLoggedInProvider.overrideWithValue(true),
        activeSpaceIdProvider.overrideWithValue(spaceId),
    });
}

TEST(OsTrustStatusTileTest, AnInstallResultStaysForItsSpaceUntilARecheck)
{
    auto auth = std::make_shared<test::ScriptedAuthService>();
    auth->trustStatuses = {OsTrustStatusInfo::local(OsTrustStatusKind::notInstalled, {}, QStringLiteral("personal"))};
    auto scope = scopeFor(auth, QStringLiteral("personal"));
    QWidget host;
    auto* tile = new OsTrustStatusTile(*scope, &host);
    host.resize(800, 100);
    host.show();
    ASSERT_TRUE(test::pumpUntil([&] { bool loading = true; tile->shownStatus(&loading); return !loading; }));
    EXPECT_EQ(tile->shownStatus().kind, OsTrustStatusKind::notInstalled);

    launchGuarded(tile->install(QStringLiteral("personal")));
    QPushButton* confirm = nullptr;
    ASSERT_TRUE(test::pumpUntil([&] { return (confirm = visibleButton(QStringLiteral("os_trust_install_confirm"))) != nullptr; }));
    confirm->click();
    // The node agent still reports the old state; the row keeps the install's answer.
    ASSERT_TRUE(test::pumpUntil([&] { return tile->busyAction().isEmpty() && tile->shownStatus().kind == OsTrustStatusKind::installed; }));
    ASSERT_TRUE(test::pumpUntil([&] {
        return scope->read(activeSpaceOsTrustStatusProvider).state().kind() == AsyncValue<OsTrustStatusInfo>::Kind::Data;
    }));
    EXPECT_EQ(tile->shownStatus().kind, OsTrustStatusKind::installed);

    tile->recheck();
    ASSERT_TRUE(test::pumpUntil([&] { return tile->shownStatus().kind == OsTrustStatusKind::notInstalled; }));
}

TEST(OsTrustStatusTileTest, ABlankSpaceReadsAsInvalid)
{
    auto scope = scopeFor(std::make_shared<test::ScriptedAuthService>(), QStringLiteral("  "));
    QWidget host;
    auto* tile = new OsTrustStatusTile(*scope, &host);
    host.show();
    ASSERT_TRUE(test::pumpUntil([&] { bool loading = true; tile->shownStatus(&loading); return !loading; }));
    EXPECT_EQ(tile->shownStatus().kind, OsTrustStatusKind::invalidSpace);
    auto* row = tile->findChild<SettingsTile*>(QStringLiteral("os_trust_status_row"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->subtitleLabel()->text(), QStringLiteral("当前空间无效"));
}

// In English the row of each state, with the actions it offers, reads in English; the node
// agent's own message is left out here.
TEST(OsTrustStatusTileTest, InEnglishEachStateShowsNoChineseText)
{
    setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    for (OsTrustStatusKind kind : {OsTrustStatusKind::unspecified, OsTrustStatusKind::appOnly, OsTrustStatusKind::notInstalled,
             OsTrustStatusKind::installed, OsTrustStatusKind::failed, OsTrustStatusKind::unsupported,
             OsTrustStatusKind::staleFingerprint}) {
        SCOPED_TRACE(int(kind));
        auto auth = std::make_shared<test::ScriptedAuthService>();
        auth->trustStatuses = {OsTrustStatusInfo::local(kind, {}, QStringLiteral("personal"))};
        auto scope = scopeFor(auth, QStringLiteral("personal"));
        QWidget host;
        auto* tile = new OsTrustStatusTile(*scope, &host);
        host.resize(800, 160);
        host.show();
        ASSERT_TRUE(test::pumpUntil([&] { bool loading = true; tile->shownStatus(&loading); return !loading; }));
        const QStringList chinese = test::chineseTextsShown(&host);
        EXPECT_TRUE(chinese.isEmpty()) << chinese.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
} // namespace tolvane
