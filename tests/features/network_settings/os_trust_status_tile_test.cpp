// The space CA trust row over the scripted account service: an install's result stays on the row
// for its space until a re-check, a blank space reads as invalid, each state in English, and the
// details dialog's actions keep their labels whole.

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
#include "testing/themed_placement/themed_placement.h"

#include "core/theme/app_theme.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Looks below every top-level window, because the confirmation and details dialogs are not looked
// up as children of the row. Hidden buttons of the same name are passed over, and null means none
// is shown yet, so callers poll it inside pumpUntil.
QPushButton* visibleButton(const QString& key)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QPushButton* button : top->findChildren<QPushButton*>(key))
            if (button->isVisible())
                return button;
    return nullptr;
}

// Builds the container with a logged-in user, the given space and the scripted service. The tests
// with a host widget declare the container before the host, so the host and the tile it owns are
// destroyed first, while the container still lives.
std::unique_ptr<ProviderContainer> scopeFor(std::shared_ptr<test::ScriptedAuthService> auth, const QString& spaceId)
{
    // The override is given the interface pointer, not the scripted type. Both pointers share one
    // object, so the test's own handle and the tile reach the same script.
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
    // One answer is scripted, and it says not installed. The end of the test rests on this still
    // being the answer after the install.
    auth->trustStatuses = {OsTrustStatusInfo::local(OsTrustStatusKind::notInstalled, {}, QStringLiteral("personal"))};
    auto scope = scopeFor(auth, QStringLiteral("personal"));
    QWidget host;
    auto* tile = new OsTrustStatusTile(*scope, &host);
    host.resize(800, 100);
    host.show();
    // The flag starts as true and is written through the pointer, so the wait ends only when the
    // tile itself reports that loading is over. Reading the kind earlier could catch a state that
    // is not yet an answer.
    ASSERT_TRUE(test::pumpUntil([&] { bool loading = true; tile->shownStatus(&loading); return !loading; }));
    EXPECT_EQ(tile->shownStatus().kind, OsTrustStatusKind::notInstalled);

    // The install stops to ask for a confirmation, so it is started without waiting for its end.
    // Waiting here would block the test before it reaches the click that lets the install go on.
    launchGuarded(tile->install(QStringLiteral("personal")));
    QPushButton* confirm = nullptr;
    ASSERT_TRUE(test::pumpUntil([&] { return (confirm = visibleButton(QStringLiteral("os_trust_install_confirm"))) != nullptr; }));
    confirm->click();
    // The node agent still reports the old state; the row keeps the install's answer.
    ASSERT_TRUE(test::pumpUntil([&] { return tile->busyAction().isEmpty() && tile->shownStatus().kind == OsTrustStatusKind::installed; }));
    // Waits until the provider holds data, so that the next check sets the row against a status
    // that has arrived. The same check made during a reload would not show that the install's
    // answer wins over it.
    ASSERT_TRUE(test::pumpUntil([&] {
        return scope->read(activeSpaceOsTrustStatusProvider).state().kind() == AsyncValue<OsTrustStatusInfo>::Kind::Data;
    }));
    EXPECT_EQ(tile->shownStatus().kind, OsTrustStatusKind::installed);

    // The scripted answer never changed, so the row turning from installed back to not installed
    // can only come from the kept result being dropped.
    tile->recheck();
    ASSERT_TRUE(test::pumpUntil([&] { return tile->shownStatus().kind == OsTrustStatusKind::notInstalled; }));
}

TEST(OsTrustStatusTileTest, ABlankSpaceReadsAsInvalid)
{
    // The id is two blanks rather than an empty string, so the row has to look past its length to
    // find it invalid. No status is scripted for this case.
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

// The status pill stands on a row of the compact width or more, and follows the row as it is
// made narrower or wider.
TEST(OsTrustStatusTileTest, ThePillShowsOnlyWhileTheRowIsAtLeastTheCompactWidth)
{
    auto auth = std::make_shared<test::ScriptedAuthService>();
    auth->trustStatuses = {OsTrustStatusInfo::local(OsTrustStatusKind::installed, {}, QStringLiteral("personal"))};
    auto scope = scopeFor(auth, QStringLiteral("personal"));
    QWidget host;
    auto* tile = new OsTrustStatusTile(*scope, &host);
    host.resize(800, 100);
    // The host has no layout, so the tile is sized directly here and in the loop. It may become
    // wider than the host, as at 1000 against 800, without changing what isVisible() returns.
    tile->resize(800, 80);
    host.show();
    ASSERT_TRUE(test::pumpUntil([&] { bool loading = true; tile->shownStatus(&loading); return !loading; }));
    // Found once and used for every width below, so a resize must show and hide this same widget.
    // A pill built anew on resize would leave the pointer stale.
    QWidget* pill = tile->findChild<QWidget*>(QStringLiteral("os_trust_status_pill"));
    ASSERT_NE(pill, nullptr);
    const struct {
        int width;
        // The expected value flips at each step, so a pill that ignores one resize is caught at
        // that step. 599 and 600 sit on either side of the limit: hidden at 599, shown at 600.
        bool pill;
    } widths[] = {{800, true}, {599, false}, {600, true}, {420, false}, {1000, true}};
    for (const auto& width : widths) {
        SCOPED_TRACE(width.width);
        tile->resize(width.width, 80);
        // Delivers the events posted by the resize, such as layout requests, before the pill is
        // looked at.
        QCoreApplication::processEvents();
        EXPECT_EQ(pill->isVisible(), width.pill);
    }
}

// In English the row of each state, with the actions it offers, reads in English; the node
// agent's own message is left out here.
TEST(OsTrustStatusTileTest, InEnglishEachStateShowsNoChineseText)
{
    setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    // The translation table outlives the test, so a destructor puts it back. A failed ASSERT
    // returns from the test at once and would skip a plain reset call at the end, leaving English
    // on for the tests that follow.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    // invalidSpace is not in this list; the blank-space test covers that state. Each kind gets its
    // own service, container and tile, so no status carries over from the one before.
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

// The details of a certificate that offers an install: the filled install button beside the text
// buttons keeps the height its label takes.
TEST(OsTrustStatusTileTest, TheDetailsDialogKeepsEveryActionAsTallAsItsLabel)
{
    // The guard below is declared inside the loop body, so the table is reset after each language
    // and not just at the end.
    for (const auto language : {brivanta::common::LANGUAGE_ZH_CN, brivanta::common::LANGUAGE_EN_US}) {
        SCOPED_TRACE(int(language));
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(language)));
        struct TableReset {
            ~TableReset() { setEffectiveTranslationTable(nullptr); }
        } reset;
        // Not installed is the state whose details offer the install button. The fields set below
        // fill the details, so the buttons are measured in a dialog with content.
        OsTrustStatusInfo status = OsTrustStatusInfo::local(OsTrustStatusKind::notInstalled, {}, QStringLiteral("personal"));
        status.success = true;
        status.os = QStringLiteral("linux");
        status.scope = OsTrustScopeKind::appOnly;
        status.fingerprintSha256 = QStringLiteral(
            "2C:A7:50:37:32:1B:7C:D1:96:40:57:28:EC:C4:C9:AE:4B:1B:3D:41:34:27:11:49:5D:96:ED:47:DA:68:D8:EF");
        status.subject = QStringLiteral("CN=Space CA personal");
        status.issuer = QStringLiteral("CN=Space CA personal");
        auto auth = std::make_shared<test::ScriptedAuthService>();
        auth->trustStatuses = {status};
        auto scope = scopeFor(auth, QStringLiteral("personal"));
        // Made without a parent, unlike in the other tests, because ThemedPlacement takes the tile
        // and places it under the theme.
        auto* tile = new OsTrustStatusTile(*scope);
        test::ThemedPlacement placed(tile, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placed.view()->window()->resize(1440, 900);
        ASSERT_TRUE(test::pumpUntil([&] { bool loading = true; tile->shownStatus(&loading); return !loading; }));
        auto* row = tile->findChild<SettingsTile*>(QStringLiteral("os_trust_status_row"));
        ASSERT_NE(row, nullptr);
        row->tap();
        QPushButton* install = nullptr;
        ASSERT_TRUE(test::pumpUntil([&] { return (install = visibleButton(QStringLiteral("os_trust_install"))) != nullptr; }));
        // Lets pending layout work finish, since the heights compared below are only meaningful
        // once the dialog has been laid out.
        QCoreApplication::processEvents();
        // Reached through the button, so the test need not know the dialog's own name. The result
        // is a plain QWidget, which is why the close below casts it first.
        QWidget* dialog = install->window();
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            // Hidden buttons are skipped, as a layout gives them no space and their height says
            // nothing about the label.
            if (button->isVisible())
                EXPECT_GE(button->height(), button->sizeHint().height()) << button->objectName().toStdString();
        }
        // The language number goes into the file name, so the second pass does not overwrite the
        // picture of the first.
        EXPECT_TRUE(test::saveTestScreenshot(dialog->grab().toImage(),
            QStringLiteral("os_trust_details_%1.png").arg(int(language))));
        // Closes the details without pressing any of their actions, so no install starts. The
        // events are then processed while the tile and its container still exist, before the next
        // language builds new ones.
        if (auto* shown = qobject_cast<QDialog*>(dialog))
            shown->reject();
        QCoreApplication::processEvents();
    }
}

} // namespace
} // namespace tolvane
