// A settings row that opens a route of its own replaces the settings page in its branch, inside
// the row's own click: the page, and the row with it, must live until the click has returned, and
// go once the event loop is back. The walk that found it: settings, a row that opens the LAN
// console, settings again from the sidebar (a new settings page), then a row of the AI section.

#include "routed_app.h"

#include "core/settings_rows/settings_tile.h"

#include <QPointer>

namespace tolvane::test {
namespace {

using SettingsRowNavigation = RoutedApp;

TEST_F(SettingsRowNavigation, ARowThatReplacesTheSettingsPageKeepsItUntilItsClickReturned)
{
    const struct {
        const char* lanRow;
        const char* lanLocation;
        const char* aiRow;
        const char* opened;
    } walks[] = {
        {"network_lan_nodes", "/settings/lan", "settings_self_profile_entry", "/settings/self-profile"},
        {"network_access_control", "/settings/lan?page=access-control", "settings_persona_entry", "/settings/persona"},
    };
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.aiRow);
        clickSidebar("/settings");
        settle();
        auto* lanRow = onShownPage<SettingsTile>(walk.lanRow);
        ASSERT_NE(lanRow, nullptr);
        tap(lanRow);
        settle();
        ASSERT_EQ(router().location(), QString::fromLatin1(walk.lanLocation));

        clickSidebar("/settings");
        settle();
        ASSERT_EQ(router().location(), QStringLiteral("/settings"));
        QPointer<QWidget> settingsPage(shownPage());
        QPointer<SettingsTile> row(onShownPage<SettingsTile>(walk.aiRow));
        ASSERT_NE(row, nullptr);
        tap(row);
        // The release has returned; the loop has not turned yet.
        EXPECT_EQ(router().location(), QString::fromLatin1(walk.opened));
        EXPECT_FALSE(row.isNull()) << "the row was deleted inside its own click";
        ASSERT_FALSE(settingsPage.isNull()) << "the settings page was deleted inside the click of its row";
        EXPECT_FALSE(settingsPage->isVisible()) << "the dropped page stays in sight";
        EXPECT_NE(shownPage(), settingsPage.data());
        settle();
        EXPECT_TRUE(settingsPage.isNull()) << "the dropped settings page outlived the loop's turn";
        ASSERT_NE(shownPage(), nullptr);
        EXPECT_TRUE(shownPage()->isVisible());
    }
}

}  // namespace
}  // namespace tolvane::test
