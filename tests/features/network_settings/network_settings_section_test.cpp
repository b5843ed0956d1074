// The network section over stub services: which rows a configuration shows and which are usable,
// and the channel switch asking for a password first. Then the section's dialogs against the fake
// node agent: the transfer audit edited and exported, the approval policy saved.

#include "features/network_settings/presentation/network_settings_section.h"

#include "features/lan_share/state/lan_share_providers.h"
#include "features/lan_share/state/network_settings_providers.h"

#include "core/async/delay.h"
#include "core/router/route_sources.h"
#include "core/settings_rows/settings_section_builder.h"
#include "core/settings_rows/settings_tile.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/input/app_switch.h"
#include "core/workspace/active_space_providers.h"
#include "testing/event_count/widgets_destroyed.h"
#include "testing/fake_lan/stub_lan_config_services.h"
#include "testing/themed_placement/themed_placement.h"

#include "open_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Drives the section as a user would and checks what its widgets then show. Each test first fills
// the stub configuration and only then calls open(), which hands the stubs to a fresh container,
// builds the section on it, shows it and lets it settle. Rows are afterwards looked up by object
// name or title, and clicks, keys and taps are followed by another round of event pumping before
// anything is checked. What comes out is read from the widgets, from the updates the stub recorded
// and from the routes collected in pushed.
void pumpAndDelete()
{
    // One round may post new work, such as a reply that rebuilds a row and drops the old one, so
    // several rounds run before a test looks.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        // processEvents() called outside a running event loop leaves deferred deletions pending,
        // so they are delivered by hand. Without this, replaced widgets would still be found by
        // findChild.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

using test::openDialog;

using test::StubLanConfigService;
using StubNetworkService = test::StubNetworkStatusService;

class NetworkSectionTest : public ::testing::Test {
protected:
    // Signed in is the usual case; only the test of the signed-out switch passes false.
    void open(bool signedIn = true)
    {
        // The overrides are given pointers to the service base types, not to the stub types, and
        // the container refers to the fixture's own stubs. That is why a test can still change
        // config after opening.
        const LanGlobalConfigGrpcService* c = &config;
        const NetworkStatusGrpcService* n = &network;
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            lanGlobalConfigServiceProvider.overrideWithValue(c),
            networkStatusServiceProvider.overrideWithValue(n),
            isLoggedInProvider.overrideWithValue(signedIn),
            activeSpaceIdProvider.overrideWithValue(QStringLiteral("personal")),
        });
        // The second argument receives the route of a navigation, so a tap ends up as a string in
        // pushed and no router is needed.
        section = std::make_unique<NetworkSettingsSection>(*container, [this](const QString& l) { pushed.append(l); });
        section->resize(900, 1600);
        // Without show() no descendant would count as visible and shown() would return null for
        // every key.
        section->show();
        pumpAndDelete();
    }
    // Finds a row by the text of a label inside it, hidden rows included, so a row can be found
    // and then checked for being invisible. Returns null when no row carries the title.
    SettingsSwitchRow* switchRow(const QString& title) const
    {
        for (auto* row : section->findChildren<SettingsSwitchRow*>())
            for (auto* label : row->findChildren<QLabel*>())
                if (label->text() == title)
                    return row;
        return nullptr;
    }
    // Also finds hidden tiles, since only the object name is matched; shown() is the lookup that
    // tells whether a row is on screen.
    SettingsTile* tile(const QString& key) const { return section->findChild<SettingsTile*>(key); }
    // The widget of that key while it is shown; none while hidden or never built.
    QWidget* shown(const QString& key) const
    {
        QWidget* widget = section->findChild<QWidget*>(key);
        return widget && widget->isVisible() ? widget : nullptr;
    }

    // The order of these members matters: they are destroyed in reverse, so the section goes
    // before the container it was built on, and the container before the stubs its overrides point
    // to.
    StubLanConfigService config;
    StubNetworkService network;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<NetworkSettingsSection> section;
    QStringList pushed;
};

TEST_F(NetworkSectionTest, WithLanOffTheConsoleRowsAreAbsentAndTheCapabilitiesCannotBeSwitched)
{
    config.stored.enabled = false;
    // A notice is set on purpose: its absence below then comes from the channel being off and not
    // from there being no text to show.
    config.stored.securityNotice = QStringLiteral("⚠️ 未设置密码");
    open();
    EXPECT_EQ(shown(QStringLiteral("network_access_control")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("network_lan_nodes")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("lan_security_notice")), nullptr);
    ASSERT_NE(tile(QStringLiteral("network_local_file_sharing")), nullptr);
    EXPECT_EQ(tile(QStringLiteral("network_local_file_sharing"))->subtitleLabel()->text(), QStringLiteral("未配置共享目录"));
    EXPECT_FALSE(tile(QStringLiteral("network_local_file_sharing"))->tappable());
    SettingsSwitchRow* compute = switchRow(QStringLiteral("共享算力"));
    ASSERT_NE(compute, nullptr);
    // The compute row stays in view but cannot be switched, while the row for paid models is built
    // and hidden. The two are therefore checked differently, one by isEnabled() and one by
    // isVisible().
    EXPECT_FALSE(compute->control()->isEnabled());
    ASSERT_NE(switchRow(QStringLiteral("允许付费模型参与算力共享")), nullptr);
    EXPECT_FALSE(switchRow(QStringLiteral("允许付费模型参与算力共享"))->isVisible());
    // The audit entry does not depend on the channel and stays usable while file sharing is not
    // tappable.
    EXPECT_TRUE(tile(QStringLiteral("p2p_transfer_audit_entry"))->tappable());
    EXPECT_EQ(tile(QStringLiteral("network_lan_port"))->subtitleLabel()->text(), QStringLiteral("自动分配 · 防火墙可能阻止随机端口"));
}

TEST_F(NetworkSectionTest, SignedOutTheChannelSwitchIsDisabled)
{
    config.stored.enabled = false;
    open(false);
    SettingsSwitchRow* channel = switchRow(QStringLiteral("LAN 通道"));
    ASSERT_NE(channel, nullptr);
    EXPECT_FALSE(channel->control()->isEnabled());
}

TEST_F(NetworkSectionTest, SwitchingTheChannelOnWithoutAPasswordAsksForOneFirst)
{
    config.stored.enabled = false;
    config.stored.hasPassword = false;
    open();
    // The click toggles the control at once, before a password exists. Cancelling must therefore
    // also bring the switch back to off, besides sending no update and setting no password.
    switchRow(QStringLiteral("LAN 通道"))->control()->click();
    pumpAndDelete();
    QDialog* dialog = openDialog(QStringLiteral("lan_password_dialog"));
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QPushButton*>(QStringLiteral("lan_password_cancel"))->click();
    pumpAndDelete();
    EXPECT_TRUE(config.updates.isEmpty());
    EXPECT_EQ(config.passwordsSet, 0);
    EXPECT_FALSE(switchRow(QStringLiteral("LAN 通道"))->control()->isChecked());

    // The row is looked up again for the second attempt, so the test does not rely on the first
    // lookup's pointer outliving the cancelled dialog.
    switchRow(QStringLiteral("LAN 通道"))->control()->click();
    pumpAndDelete();
    dialog = openDialog(QStringLiteral("lan_password_dialog"));
    ASSERT_NE(dialog, nullptr);
    auto* password = dialog->findChild<QLineEdit*>(QStringLiteral("lan_password_field"));
    auto* confirmation = dialog->findChild<QLineEdit*>(QStringLiteral("lan_password_confirm_field"));
    // Five characters against a minimum of eight. The confirmation is still empty here, yet the
    // length message is the one expected, so length takes precedence over the mismatch.
    password->setText(QStringLiteral("short"));
    dialog->findChild<QPushButton*>(QStringLiteral("lan_password_submit"))->click();
    pumpAndDelete();
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lan_password_error"))->text(), QStringLiteral("密码至少需要 8 个字符"));
    // The entries differ only in the outer spaces and are accepted as equal. The dialog also has
    // to survive the refused attempt, because the same field pointers are used again.
    password->setText(QStringLiteral(" long-enough "));
    confirmation->setText(QStringLiteral("long-enough"));
    dialog->findChild<QPushButton*>(QStringLiteral("lan_password_submit"))->click();
    pumpAndDelete();
    // Exactly one password and one update: the short entry reached neither, and accepting the
    // password switches the channel on without a second click.
    EXPECT_EQ(config.passwordsSet, 1);
    ASSERT_EQ(config.updates.size(), 1);
    EXPECT_EQ(config.updates.at(0).enabled, true);
    ASSERT_NE(shown(QStringLiteral("network_lan_nodes")), nullptr);
    tile(QStringLiteral("network_lan_nodes"))->tap();
    EXPECT_EQ(pushed, QStringList{QStringLiteral("/settings/lan")});
}

// The name, password and port rows read a value that is set muted and one that is not in the
// warning colour, in the theme in force and in the next one after a switch; a change of the
// configuration changes the colour in place.
TEST_F(NetworkSectionTest, AnUnsetValueReadsInTheWarningColourInEachThemeAndAfterAChange)
{
    // All three values start unset, an empty name, no password and port 0, so each of the three
    // rows has to read as a warning.
    config.stored.enabled = false;
    config.stored.hasPassword = false;
    config.stored.displayName.clear();
    config.stored.grpcPort = 0;
    open();
    // A second section on the same container, placed under a theme the test controls. Both read
    // the same configuration, so the later refresh reaches this one too.
    auto* shownSection = new NetworkSettingsSection(*container);
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    test::ThemedPlacement placed(shownSection, light);
    placed.window()->resize(900, 1600);
    pumpAndDelete();
    // Reads the colour the label's palette really holds. A missing row yields a marker text, which
    // fails the comparison under its key instead of dereferencing null.
    const auto colourOf = [&](const char* key) {
        auto* row = shownSection->findChild<SettingsTile*>(QString::fromLatin1(key));
        return row ? cssColor(row->subtitleLabel()->palette().color(QPalette::WindowText)) : QStringLiteral("<no row>");
    };
    const auto expectColours = [&](const ThemeData& theme, bool warning) {
        // The expected colour is taken from the theme passed in, so a label that kept the previous
        // theme's colour after a switch fails.
        const QString expected = cssColor(warning ? statusVisualOf(theme).warning : semanticColorsOf(theme).textSecondary);
        for (const char* key : {"network_local_name", "network_share_password", "network_lan_port"})
            EXPECT_EQ(colourOf(key), expected) << key;
    };
    expectColours(light, true);
    placed.setTheme(dark);
    pumpAndDelete();
    expectColours(dark, true);

    config.stored.hasPassword = true;
    config.stored.displayName = QStringLiteral("Studio");
    config.stored.grpcPort = 42000;
    // Writing to the stub notifies nobody; the shared configuration has to be read again before
    // the rows can change.
    container->read(lanShareConfigProvider).refresh();
    pumpAndDelete();
    expectColours(dark, false);
    placed.setTheme(light);
    pumpAndDelete();
    expectColours(light, false);
}

// The relay row from the keyboard: a refresh and opening and closing the details keep every widget
// of the row and the focus where it was, and the details show the status read.
TEST_F(NetworkSectionTest, TheRelayRowKeepsItsWidgetsAndTheFocusThroughARefreshAndItsDetails)
{
    open();
    // Key events and focus need an active window, so the test waits for activation before sending
    // any.
    QApplication::setActiveWindow(section.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(section.get()));
    auto* relay = section->findChild<QWidget*>(QStringLiteral("relay_status_tile"));
    ASSERT_NE(relay, nullptr);
    // Held by guards: a row built again would leave these pointing at nothing.
    const QPointer<QToolButton> expand = relay->findChild<QToolButton*>(QStringLiteral("relay_status_expand"));
    ASSERT_TRUE(expand != nullptr && expand->isVisible()) << "the status is read when the row shows";
    const QPointer<QToolButton> refresh = relay->findChild<QToolButton*>(QStringLiteral("relay_status_refresh"));
    const QPointer<SettingsTile> row = relay->findChild<SettingsTile*>(QStringLiteral("relay_status_row"));
    ASSERT_NE(refresh, nullptr);
    ASSERT_NE(row, nullptr);
    // Settles leftovers of the first build before counting starts, so that only widgets destroyed
    // by the steps below are reported.
    pumpAndDelete();
    const test::WidgetsDestroyed destroyed(relay);

    refresh->setFocus(Qt::TabFocusReason);
    QTest::keyClick(refresh, Qt::Key_Space);
    pumpAndDelete();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The guards are checked before they are used: a destroyed widget turns its guard null, and
    // the message then names what was lost.
    ASSERT_TRUE(expand && refresh && row) << destroyed.names();
    EXPECT_EQ(section->focusWidget(), refresh);
    EXPECT_TRUE(expand->isVisible());

    row->setFocus(Qt::TabFocusReason);
    QTest::keyClick(row, Qt::Key_Return);
    pumpAndDelete();
    QWidget* details = relay->findChild<QWidget*>(QStringLiteral("relay_status_details"));
    ASSERT_TRUE(details != nullptr && details->isVisible());
    EXPECT_NE(relay->findChild<QWidget*>(QStringLiteral("relay_guidance_card")), nullptr) << "an unknown reach is advised";
    EXPECT_EQ(section->focusWidget(), row);
    // Taken after the first opening, which may build the details. Closing and opening again must
    // leave this number unchanged, which shows the details are hidden and shown rather than made
    // anew.
    const int built = destroyed.builtSince();
    QTest::keyClick(row, Qt::Key_Return);
    pumpAndDelete();
    EXPECT_FALSE(details->isVisible());
    EXPECT_EQ(section->focusWidget(), row);
    QTest::keyClick(row, Qt::Key_Return);
    pumpAndDelete();
    EXPECT_TRUE(details->isVisible());
    EXPECT_EQ(destroyed.count(), 0) << destroyed.names();
    EXPECT_EQ(destroyed.builtSince(), built) << "the details were built again";
}

} // namespace
} // namespace tolvane
